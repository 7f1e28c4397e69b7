#include "uikit/tween/EzTweenAlpha.h"

#include "uikit/tween/EzTweenTextAlpha.h"

namespace CommonWorkFlow {

engine::Image* EzTweenAlpha::sprite() {
    if (!_sprite) _sprite = getComponent<engine::Image>();
    return _sprite.get();
}

void EzTweenAlpha::playWithoutTarget(bool forward) {
    if (replaced_) return;
    replaced_ = true;
    destroy();
    auto* text = node().addComponent<EzTweenTextAlpha>();
    text->SetAlpha(StartAlpha, EndAlpha, durtion, style);
    text->easeStyle = easeStyle;
    // The play requested here is its start; it must not play again on its own first frame.
    text->IsStartRun = false;
    if (forward) text->PlayForward();
    else text->PlayReverse();
}

} // namespace CommonWorkFlow
