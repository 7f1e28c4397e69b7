#pragma once
#include "engine/math/Vec3.h"
#include "uikit/tween/BaseTweener.h"

namespace CommonWorkFlow {

// Scales its node; loops restart from, and Repeatedly returns to, the play's own start.
class EzTweenScale : public BaseTweener {
public:
    engine::Vec3 formScale = engine::Vec3::one();
    engine::Vec3 toScale = engine::Vec3::one();
    float animTime = 1;

    engine::Node& myTransform() { return node(); }
    engine::Vec3 Scale() { return node().localScale(); }
    void PlayForward() override { playScale(formScale, toScale); }
    void PlayReverse() override { playScale(toScale, formScale); }
    void StartValue() override { formScale = node().localScale(); }
    void EndValue() override { toScale = node().localScale(); }

private:
    void playScale(engine::Vec3 from, engine::Vec3 to);
};

} // namespace CommonWorkFlow
