/*
 * Supplies the node's local position as the channel through which FormToTweener plays and captures
 * values.
 */
#include "uikit/tween/EzTweenLocalPosition.h"

namespace CommonWorkFlow {

BaseTweener::Channel<engine::Vec3> EzTweenLocalPosition::channel() {
    engine::Node* my = &node();
    return {[my] { return my->localPosition(); }, [my](engine::Vec3 p) { my->setLocalPosition(p); }, my};
}

} // namespace CommonWorkFlow
