#pragma once
#include "uikit/tween/EzTweenLocalPosition.h"

namespace CommonWorkFlow {

// Moves its node's local position, exactly as EzTweenLocalPosition does.
class EzTweenPosition : public EzTweenLocalPosition {};

} // namespace CommonWorkFlow
