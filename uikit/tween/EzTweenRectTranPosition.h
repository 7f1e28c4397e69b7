#pragma once
#include "engine/ui/RectTransform.h"
#include "uikit/tween/FormToTweener.h"

namespace CommonWorkFlow {

// Moves a UI rectangle's anchored position (x, y) and its node's depth (z)
// on the unscaled clock, so it keeps moving while the game is paused. Only
// the return leg of Repeatedly keeps game time.
class EzTweenRectTranPosition : public FormToTweener {
public:
    engine::RectTransform* myTransform();
    engine::Vec3 position();
    void DoAwake() override { myTransform(); }
    void PlayForward() override;
    void PlayReverse() override;
    void StartValue() override;
    void EndValue() override;

protected:
    Channel<engine::Vec3> channel() override;
    bool unscaled() const override { return true; }

private:
    bool hasRect();

    engine::Ref<engine::RectTransform> my;
};

} // namespace CommonWorkFlow
