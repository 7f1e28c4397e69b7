/*
 * Credits the sale before opening the offer bar, which is skipped when eventType is none, and
 * finally gives the node back to its spawn pool.
 */
#include "floor/BeltItemEvent.h"

#include "engine/Runtime.h"
#include "engine/resources/PoolManager.h"
#include "engine/scene/Seam.h"
#include "floor/Engine.h"
#include "floor/EventScreenSeam.h"

void BeltItemEvent::powVelocity(float v) { pushAlongX(v); }

void BeltItemEvent::startEvent() {
    if (eventType != gameEventType::none) engine::Seam<EventScreenSeam>::get().showEventBar(eventType);
}

void BeltItemEvent::sell() {
    if (engine) engine->sellItem(1);
    startEvent();
    engine::Runtime::get().pools().despawn(&node());
}
