#pragma once
#include "uikit/tween/FormToTweener.h"

namespace CommonWorkFlow {

// Moves its node's local position.
class EzTweenLocalPosition : public FormToTweener {
public:
    engine::Node& myTransform() { return node(); }
    engine::Vec3 position() { return node().localPosition(); }

protected:
    Channel<engine::Vec3> channel() override;
};

} // namespace CommonWorkFlow
