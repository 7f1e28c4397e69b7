/*
 * Handles start-up and completion for the tweeners. awake() installs TweenAnim() only if no
 * OnComplete was set before it, and start() runs DoStart() ahead of the automatic play.
 */
#include "uikit/tween/BaseTweener.h"

namespace CommonWorkFlow {

void BaseTweener::TweenAnim() {
    OnCompleted.invoke();
    OnCompleted.removeAllListeners();
}

void BaseTweener::SetAlpha(float, float, float, Style) {}

void BaseTweener::SetingTweener(engine::Tween& _tweener) { _tweener.setEase(easeStyle); }

void BaseTweener::awake() {
    if (!OnComplete) OnComplete = [this] { TweenAnim(); };
    DoAwake();
}

void BaseTweener::start() {
    DoStart();
    if (IsStartRun) {
        PlayForward();
        IsStartRun = false;
    }
}

} // namespace CommonWorkFlow
