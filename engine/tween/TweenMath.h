#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine::tweenmath {

// The arithmetic a value tween needs, for every type it can drive.
inline float add(float a, float b) { return a + b; }
inline Vec2 add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 add(Vec3 a, Vec3 b) { return a + b; }
inline Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float scale(float a, float s) { return a * s; }
inline Vec2 scale(Vec2 a, float s) { return a * s; }
inline Vec3 scale(Vec3 a, float s) { return a * s; }
inline Color scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <class T>
T sub(T a, T b) {
    return add(a, scale(b, -1));
}

// Unclamped, so overshooting curves overshoot; t = 1 returns `to` exactly.
template <class T>
T lerp(T from, T to, float t) {
    if (t == 1) return to;
    return add(from, scale(sub(to, from), t));
}

} // namespace engine::tweenmath
