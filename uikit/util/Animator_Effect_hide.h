#pragma once
#include <string_view>

#include "engine/render/Animator.h"
#include "engine/scene/Component.h"

namespace CommonWorkFlow {

// A one-shot effect: every activation replays its animator's state from the
// beginning, and the node hides itself when the clip's end event
// ("OnAnimatonFinish") arrives or when the component is disabled.
class Animator_Effect_hide : public engine::Component {
public:
    void OnAnimatonFinish();

    engine::Animator* mAnimator = nullptr;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onAnimationEvent(std::string_view name) override;
};

} // namespace CommonWorkFlow
