#pragma once
#include "engine/math/Vec3.h"

namespace CommonWorkFlow {

// A quadratic Bezier curve: start, control point, end.
struct Bezier3 {
    engine::Vec3 a, b, c;

    constexpr Bezier3() = default;
    constexpr Bezier3(engine::Vec3 a_, engine::Vec3 b_, engine::Vec3 c_) : a(a_), b(b_), c(c_) {}
};

} // namespace CommonWorkFlow
