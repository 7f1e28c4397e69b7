#include "floor/BeltItemEvent.h"

#include "engine/Runtime.h"
#include "engine/resources/PoolManager.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"

void BeltItemEvent::powVelocity(float v) { pushAlongX(v); }

void BeltItemEvent::startEvent() {
    if (eventType != gameEventType::none && BeltScroll::hooks.showEventBar) BeltScroll::hooks.showEventBar(eventType);
}

void BeltItemEvent::sell() {
    if (engine) engine->sellItem(1);
    startEvent();
    engine::Runtime::get().pools().despawn(&node());
}
