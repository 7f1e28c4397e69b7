/*
 * Polls the raw item's position ten times a second and, once it is right of x = -0.2, swaps it for
 * an event or gift item or else a product. The raw item then leaves the first belt's list and is
 * parked for reuse.
 */
#include "floor/BeltItem.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "floor/BeltEngine.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"

engine::Routine BeltItem::checkOut() {
    for (;;) {
        co_await engine::waitSeconds(0.1);
        if (isStay) moveByVelocity(false);
        const engine::Vec3 at = node().position();
        if (at.x <= -0.2f || !engine) continue;
        Mechanism* product = engine->createSpecialItemBeltIn({at.x, at.y + 0.05f});
        if (!product) product = engine->createOutItemToBeltIn({at.x, at.y + 0.05f});
        if (product) {
            // The product carries on at this item's pace, without a jolt.
            product->setVelocity(velocity);
            product->powVelocity(thisRigidbody2D ? thisRigidbody2D->velocity().x : 0);
        }
        // Leaving the list before being parked keeps later belt speed changes from reaching a
        // pooled item.
        engine->beltIn->removeMechanism(this);
        engine->playMakeAni();
        if (BeltScroll* floor = BeltScroll::getInst()) floor->addPoolMechanism(engine->itemInName, this);
        stop();
        co_return;
    }
}
