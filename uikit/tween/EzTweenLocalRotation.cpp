/*
 * Presents the node's z rotation as a vector channel for FormToTweener.
 */
#include "uikit/tween/EzTweenLocalRotation.h"

namespace CommonWorkFlow {

void EzTweenLocalRotation::PlayForward() {
    // PlayReverse() fills mtweener too, so a reverse play also blocks later forward ones.
    if (!mtweener) mtweener = playVector(true);
}

BaseTweener::Channel<engine::Vec3> EzTweenLocalRotation::channel() {
    engine::Node* my = &node();
    return {[my] { return engine::Vec3(0, 0, my->rotation()); }, [my](engine::Vec3 e) { my->setRotation(e.z); },
            my};
}

} // namespace CommonWorkFlow
