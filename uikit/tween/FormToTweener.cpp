/*
 * Builds one play from the end points and a direction, using the subclass's channel and choice of
 * clock.
 */
#include "uikit/tween/FormToTweener.h"

namespace CommonWorkFlow {

engine::Tween FormToTweener::playVector(bool forward) {
    const engine::Vec3 from = forward ? Form : To;
    const engine::Vec3 to = forward ? To : Form;
    return play<engine::Vec3>(channel(), {from, to, Form, to, Form}, MoveTime, unscaled());
}

} // namespace CommonWorkFlow
