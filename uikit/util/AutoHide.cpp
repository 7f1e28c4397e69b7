/*
 * Enabling starts a coroutine that reads hideTime once, waits that long, then deactivates the node
 * through Hdie.
 */
#include "uikit/util/AutoHide.h"

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"

namespace CommonWorkFlow {

void AutoHide::onEnable() { startRoutine("Hdie", hideLater()); }

engine::Routine AutoHide::hideLater() {
    co_await engine::waitSeconds(hideTime);
    Hdie();
}

void AutoHide::Hdie() { node().setActive(false); }

} // namespace CommonWorkFlow
