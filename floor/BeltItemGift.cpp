/*
 * Gives the node back to its spawn pool even when no engine can credit the sale.
 */
#include "floor/BeltItemGift.h"

#include "engine/Runtime.h"
#include "engine/resources/PoolManager.h"
#include "floor/Engine.h"

void BeltItemGift::powVelocity(float v) { pushAlongX(v); }

void BeltItemGift::sell() {
    if (engine) engine->sellItem(kSaleScale);
    engine::Runtime::get().pools().despawn(&node());
}
