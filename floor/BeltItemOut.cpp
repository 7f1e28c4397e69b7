/*
 * Credits the sale, then parks the item under its line's itemOutName; without an engine it does
 * neither.
 */
#include "floor/BeltItemOut.h"

#include "floor/BeltScroll.h"
#include "floor/Engine.h"

void BeltItemOut::powVelocity(float v) { pushAlongX(v); }

void BeltItemOut::sell() {
    Engine* line = engine;
    if (!line) return;
    line->sellItem(1);
    if (BeltScroll* floor = BeltScroll::getInst()) floor->addPoolMechanism(line->itemOutName, this);
}
