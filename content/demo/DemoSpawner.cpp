/*
 * Runs an endless coroutine, begun in start(), that takes a crate from the pool, turns it upright,
 * tints it and waits one interval.
 */
#include "content/demo/DemoSpawner.h"

#include "engine/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/PoolManager.h"
#include "engine/scene/Node.h"

namespace {
const engine::Color kCrateColours[] = {engine::Color::rgb(0xF5B041), engine::Color::rgb(0x5DADE2),
                                       engine::Color::rgb(0x58D68D), engine::Color::rgb(0xEC7063)};
}

void DemoSpawner::start() { startRoutine("drop", drop()); }

engine::Routine DemoSpawner::drop() {
    for (;;) {
        // Cycles through x = -2, -1.65 and -1.3.
        const float x = -2.0f + 0.35f * static_cast<float>(spawned_ % 3);
        if (engine::Node* crate = engine::Runtime::get().pools().spawn(kPool, &node(), engine::Vec3{x, 0, 0})) {
            crate->setLocalRotation(0);
            if (auto* sprite = crate->getComponent<engine::SpriteRenderer>())
                sprite->setColor(kCrateColours[spawned_ % std::size(kCrateColours)]);
            // Advances only when a crate was spawned, so a failed try skips neither a column nor a
            // colour.
            ++spawned_;
        }
        co_await engine::waitSeconds(interval_);
    }
}
