#pragma once
#include <box2d/b2_math.h>

#include <numbers>

#include "engine/math/Vec2.h"

namespace engine {

// Nodes speak degrees and engine vectors; Box2D speaks radians and b2Vec2.
inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

} // namespace engine
