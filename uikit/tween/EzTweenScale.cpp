/*
 * Animates the node's local scale between two given vectors. A reverse play arrives with them
 * swapped, so its loops also run from toScale to formScale.
 */
#include "uikit/tween/EzTweenScale.h"

namespace CommonWorkFlow {

void EzTweenScale::playScale(engine::Vec3 from, engine::Vec3 to) {
    engine::Node* tr = &node();
    const Channel<engine::Vec3> channel{[tr] { return tr->localScale(); },
                                        [tr](engine::Vec3 s) { tr->setLocalScale(s); }, tr};
    play<engine::Vec3>(channel, {from, to, from, to, from}, animTime);
}

} // namespace CommonWorkFlow
