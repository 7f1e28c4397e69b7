#pragma once
#include "engine/math/Vec3.h"

namespace CommonWorkFlow {

// A cubic Bezier curve: start, two control points, end.
struct Bezier4 {
    engine::Vec3 a, b, c, d;

    constexpr Bezier4() = default;
    constexpr Bezier4(engine::Vec3 a_, engine::Vec3 b_, engine::Vec3 c_, engine::Vec3 d_)
        : a(a_), b(b_), c(c_), d(d_) {}
};

} // namespace CommonWorkFlow
