/*
 * Drives an animator by writing a speed parameter, whose sign gives the direction, and then
 * choosing a state and its start time. awake() finds the animator and sets the speed to 0; without
 * one the controls do nothing. Clip events arrive by name and are passed on to optional callbacks.
 */
#include "uikit/util/AnimatorHelper.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace CommonWorkFlow {

void AnimatorHelper::awake() {
    mAnimator = getComponent<engine::Animator>();
    if (!mAnimator) {
        engine::Log::warn("AnimatorHelper on '" + node().path() + "' has no animator");
        return;
    }
    setSpeed(0);
}

void AnimatorHelper::setSpeed(float speed) {
    if (!mAnimator) return;
    mAnimator->setFloat(kSpeedParameter, speed);
    // Refreshed on every speed change so that Statue agrees with the parameter just written.
    Statue = PlayingMode();
}

void AnimatorHelper::show(std::string_view state, float newStateStart) {
    if (!mAnimator) return;
    const bool current = mAnimator->currentStateName() == state;
    // A state that is already current keeps its place, so a change of direction does not jump. The
    // clamp brings a time outside one pass back to its edge: 2.3 becomes 1.
    mAnimator->play(state, current ? std::clamp(mAnimator->normalizedTime(), 0.0f, 1.0f) : newStateStart);
    currentClip = mAnimator->clip(mAnimator->currentStateName());
}

void AnimatorHelper::AnimationPlay(std::string_view animationName) {
    setSpeed(1);
    show(animationName, 0);
}

void AnimatorHelper::AnimationPlayBack() {
    setSpeed(-1);
    // Played backwards, a newly entered state has to start from its end, hence 1.
    show(manimationName, 1);
}

void AnimatorHelper::AnimsToBeginStart(std::string_view animationName) {
    setSpeed(-1);
    show(animationName, 0);
    if (mAnimator) mAnimator->advance(0);
}

void AnimatorHelper::AnimsToBeginStart() {
    setSpeed(-1);
    if (!mAnimator) return;
    // Calls play() directly because show() would keep the time of a state that is already current;
    // here it restarts at 0.
    mAnimator->play(manimationName, 0);
    currentClip = mAnimator->clip(mAnimator->currentStateName());
    mAnimator->advance(0);
}

void AnimatorHelper::AnimatorStopALL() { setSpeed(0); }

void AnimatorHelper::AnimatorStop(std::string_view animationName) {
    setSpeed(0);
    show(animationName, 0);
}

void AnimatorHelper::AnimatorHiddle() {
    if (mAnimator) mAnimator->setEnabled(false);
}

AnimatorHelper::mAnimationStatue AnimatorHelper::PlayingMode() const {
    // Reads the animator's own parameter and not Statue; with no animator the answer is Stop.
    const float speed = mAnimator ? mAnimator->getFloat(kSpeedParameter) : 0.0f;
    if (speed > 0) return mAnimationStatue::PlayForward;
    if (speed < 0) return mAnimationStatue::PlayBack;
    return mAnimationStatue::Stop;
}

void AnimatorHelper::OnAnimationClipFinish() {
    if (OnAnimationFinish) OnAnimationFinish();
}

void AnimatorHelper::AnimationFunc1() {
    if (AnimationFunc_1) AnimationFunc_1();
}

void AnimatorHelper::onAnimationEvent(std::string_view name) {
    // Names other than these two are ignored.
    if (name == "OnAnimationClipFinish") OnAnimationClipFinish();
    else if (name == "AnimationFunc1") AnimationFunc1();
}

} // namespace CommonWorkFlow
