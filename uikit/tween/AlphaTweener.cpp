/*
 * Turns the alpha fields and a direction into one play on the target that the subclass supplies.
 * Without a target, playing and capturing are handed to the subclass hooks, and GetAlpha() returns
 * 0.
 */
#include "uikit/tween/AlphaTweener.h"

namespace CommonWorkFlow {

void AlphaTweener::playAlpha(bool forward) {
    Forward = forward;
    engine::Tinted* target = tinted();
    if (!target) {
        playWithoutTarget(forward);
        return;
    }
    // Each step reads the colour afresh, so changes made to red, green or blue during a fade
    // survive.
    const Channel<float> channel{[target] { return target->color().a; },
                                 [target](float a) { target->setColor(target->color().withAlpha(a)); },
                                 tintedObject()};
    const float from = forward ? StartAlpha : EndAlpha;
    const float to = forward ? EndAlpha : StartAlpha;
    // With alphas 0 and 1, a reverse Once fades 1 to 0, and Repeatedly then returns to 1.
    play<float>(channel, {from, to, from, EndAlpha, from}, durtion);
}

void AlphaTweener::StartValue() {
    if (engine::Tinted* target = tinted()) {
        StartAlpha = EndAlpha = target->color().a;
        return;
    }
    captureWithoutTarget();
}

void AlphaTweener::SetAlpha(float startalpha, float alpha, float animTime, Style playStyle) {
    StartAlpha = startalpha;
    EndAlpha = alpha;
    durtion = animTime;
    style = playStyle;
}

float AlphaTweener::GetAlpha() {
    engine::Tinted* target = tinted();
    return target ? target->color().a : 0.0f;
}

} // namespace CommonWorkFlow
