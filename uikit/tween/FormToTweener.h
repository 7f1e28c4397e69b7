#pragma once
#include "engine/math/Vec3.h"
#include "uikit/tween/BaseTweener.h"

namespace CommonWorkFlow {

// Shared by the position and rotation tweeners: a vector from `Form` to `To`.
// Later legs of a Loop start again from Form and Repeatedly returns to Form,
// whichever way the play runs.
class FormToTweener : public BaseTweener {
public:
    engine::Vec3 Form;
    engine::Vec3 To;
    float MoveTime = 1;

    void PlayForward() override { playVector(true); }
    void PlayReverse() override { playVector(false); }
    void StartValue() override { Form = channel().get(); }
    void EndValue() override { To = channel().get(); }

protected:
    virtual Channel<engine::Vec3> channel() = 0;
    virtual bool unscaled() const { return false; }
    engine::Tween playVector(bool forward);
};

} // namespace CommonWorkFlow
