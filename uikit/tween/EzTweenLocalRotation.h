#pragma once
#include <optional>

#include "uikit/tween/FormToTweener.h"

namespace CommonWorkFlow {

// Turns its node's world rotation between two sets of Euler angles in
// degrees; a 2D node turns about z only, so x and y are carried but unused.
// PlayForward plays only once per component.
class EzTweenLocalRotation : public FormToTweener {
public:
    engine::Node& myTransform() { return node(); }
    engine::Vec3 rotation() { return {0, 0, node().rotation()}; }
    void PlayForward() override;
    void PlayReverse() override { mtweener = playVector(false); }

    // The first leg of the last play.
    std::optional<engine::Tween> mtweener;

protected:
    Channel<engine::Vec3> channel() override;
};

} // namespace CommonWorkFlow
