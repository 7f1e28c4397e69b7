#include "uikit/util/Animator_Effect_hide.h"

#include <string>

#include "engine/scene/Node.h"

namespace CommonWorkFlow {

void Animator_Effect_hide::awake() { mAnimator = getComponent<engine::Animator>(); }

void Animator_Effect_hide::onEnable() {
    // The effect's state is the one its animator was last given (the prefab sets it up).
    if (mAnimator && !mAnimator->currentStateName().empty()) {
        const std::string state = mAnimator->currentStateName();
        mAnimator->play(state, 0);
    }
}

void Animator_Effect_hide::OnAnimatonFinish() { node().setActive(false); }

void Animator_Effect_hide::onDisable() { node().setActive(false); }

void Animator_Effect_hide::onAnimationEvent(std::string_view name) {
    if (name == "OnAnimatonFinish") OnAnimatonFinish();
}

} // namespace CommonWorkFlow
