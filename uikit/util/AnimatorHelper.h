#pragma once
#include <string>
#include <string_view>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "uikit/Callback.h"

namespace CommonWorkFlow {

// Plays its node's animator forward, backward or not at all through the float
// parameter "snSpeed" (1, -1, 0); the states must use it as their speed
// multiplier. Replaying the state already shown continues from where it is,
// so a panel can close from halfway through opening.
class AnimatorHelper : public engine::Component {
public:
    enum class mAnimationStatue { PlayForward = 0, PlayBack = 1, Stop = 2 };
    static constexpr const char* kSpeedParameter = "snSpeed";

    void AnimationPlay(std::string_view animationName);
    void AnimationPlay() { AnimationPlay(manimationName); }
    void AnimationPlayBack();
    // Back to the state's start and shown there at once.
    void AnimsToBeginStart(std::string_view animationName);
    void AnimsToBeginStart();
    void AnimatorStopALL();
    // Shows the state, held still.
    void AnimatorStop(std::string_view animationName);
    void AnimatorHiddle();
    mAnimationStatue PlayingMode() const;

    // Called from animation events of the same names.
    void OnAnimationClipFinish();
    void AnimationFunc1();

    mAnimationStatue animaStatue() const { return Statue; }
    engine::Animator* CurentAnimator() const { return mAnimator; }
    const engine::AnimationClip* CurrentClip() const { return currentClip; }

    std::string manimationName; // the default state
    mAnimationStatue Statue = mAnimationStatue::Stop;
    Callback<> OnAnimationFinish;
    Callback<> AnimationFunc_1;
    engine::Animator* mAnimator = nullptr;
    engine::AnimationClip::Event aEvent;
    const engine::AnimationClip* currentClip = nullptr;

protected:
    void awake() override;
    void onAnimationEvent(std::string_view name) override;

private:
    void setSpeed(float speed);
    // Plays the state, keeping its time when it is the one already shown; a new
    // state starts at `newStateStart` (0 = its beginning, 1 = its end).
    void show(std::string_view state, float newStateStart);
};

} // namespace CommonWorkFlow
