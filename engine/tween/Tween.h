#pragma once
#include "engine/tween/TweenOptions.h"

namespace engine {

// Handle to a single value tween (see TweenManager for the builders).
class Tween final : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;
};

} // namespace engine
