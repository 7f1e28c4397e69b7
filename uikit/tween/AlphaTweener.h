#pragma once
#include "engine/render/Tinted.h"
#include "uikit/tween/BaseTweener.h"

namespace CommonWorkFlow {

// Shared by the opacity tweeners: only the alpha of the target's colour moves.
// In Loop every leg heads for EndAlpha, whichever way the play runs.
class AlphaTweener : public BaseTweener {
public:
    float StartAlpha = 0;
    float EndAlpha = 1;
    float durtion = 1;
    bool Forward = true; // the direction of the last play

    void PlayForward() override { playAlpha(true); }
    void PlayReverse() override { playAlpha(false); }
    // Both fields take the current opacity.
    void StartValue() override;
    void SetAlpha(float startalpha, float alpha, float animTime, Style playStyle) override;
    float GetAlpha();

protected:
    // The coloured target, or null when the object has none.
    virtual engine::Tinted* tinted() = 0;
    virtual const engine::Object* tintedObject() = 0;
    // What a play does without a target.
    virtual void playWithoutTarget(bool forward) = 0;
    virtual void captureWithoutTarget() {}

private:
    void playAlpha(bool forward);
};

} // namespace CommonWorkFlow
