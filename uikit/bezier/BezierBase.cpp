/*
 * Moves a node along a quadratic curve, one step per update(). Both InitEmit forms work out a
 * duration and pass it to beginFlight, which places the node at the start, fixes the control point
 * and clears BezierEnd. update() turns elapsed time into a ratio, evaluates the curve and ends the
 * flight once the node is at the target. The static curve and jump functions hold no state and can
 * be used without a flight.
 */
#include "uikit/bezier/BezierBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

namespace CommonWorkFlow {

using engine::Vec3;

namespace {

// Arrival counts within this squared distance, so float steps still land.
constexpr float kArrivalSqr = 1e-10f;

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Degrees between two directions; 0 when either has no length.
float angleBetween(Vec3 a, Vec3 b) {
    const float lengths = a.length() * b.length();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would give NaN,
    // hence the clamp.
    return std::acos(std::clamp(dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
}

Vec3 rotateAboutZ(Vec3 v, float degrees) {
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 normalized(Vec3 v) {
    const float length = v.length();
    return length > 1e-5f ? v / length : Vec3{};
}

float squaredDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return dot(d, d);
}

} // namespace

void BezierBase::InitEmit(Vec3 startPosition, Vec3 totalTarget, Callback<> callback) {
    // A distance of 10 at speed 2 takes 5 seconds.
    const float distance = Vec3::distance(startPosition, totalTarget);
    // Without a positive speed the flight never progresses (the node stays at its start).
    const float seconds = moveSpeed > 0 ? distance / moveSpeed : std::numeric_limits<float>::infinity();
    beginFlight(startPosition, totalTarget, std::move(callback), seconds);
}

void BezierBase::InitEmit(Vec3 startPosition, Vec3 totalTarget, Callback<> callback, float UnitSpeed) {
    beginFlight(startPosition, totalTarget, std::move(callback), UnitSpeed);
}

void BezierBase::beginFlight(Vec3 start, Vec3 target, Callback<> callback, float seconds) {
    mCallback = std::move(callback);
    mStartPosition = start;
    mTargetPoint = target;
    setLogicPosition(start);
    mTotalTime = seconds;
    mBezier3 = Bezier3(start, CaculateTopPoint(start, target, static_cast<float>(jumpHeight), 90), target);
    BezierEnd = false;
}

// From (0,0,0) to (10,0,0) with height 2 and 90 degrees, the side is (0,1,0) and the result
// (5,2,0). The reverse move turns the other way and gets the same side, so both arcs bulge towards
// +y. The sine shrinks the lift as the move lines up with z, where turning about z gives no
// sideways direction.
Vec3 BezierBase::CaculateTopPoint(Vec3 startP, Vec3 endP, float height, float rotateDegree) {
    const Vec3 dir = endP - startP;
    const float angle = angleBetween(Vec3(0, 0, 1), dir);
    const Vec3 side = normalized(rotateAboutZ(dir, dir.x > 0 ? rotateDegree : -rotateDegree));
    return (startP + endP) * 0.5f + side * (height * std::sin(angle * 0.017453292f));
}

void BezierBase::setLogicPosition(Vec3 position) {
    node().setLocalPosition(position);
    objectPosition = node().localPosition();
}

void BezierBase::ResetPosition() {
    objectPosition = Vec3{};
    mTargetPoint = Vec3{};
}

void BezierBase::update() {
    if (BezierEnd) return;
    mPassedTime += engine::Runtime::get().time().deltaTime();
    // A zero-length flight is over at once (and 0 / 0 must not poison the position).
    const float ratio = mTotalTime > 0 ? std::min(1.0f, mPassedTime / mTotalTime) : 1.0f;
    // The end point is refreshed every frame, so a changed mTargetPoint bends a running flight
    // towards it; the control point stays as first computed.
    mBezier3.c = mTargetPoint;
    mNextPostion = Bezier3At(mBezier3, ratio);
    setLogicPosition(mNextPostion);
    if (squaredDistance(node().localPosition(), mTargetPoint) >= kArrivalSqr) return;
    // Idle before the callback runs, so the callback may start the next flight.
    mPassedTime = 0;
    BezierEnd = true;
    if (mCallback) {
        // Clears only the stored positions; the node stays where it landed. Doing this before the
        // call keeps it from wiping a flight that the callback starts.
        ResetPosition();
        // Runs a copy, because a new InitEmit inside the callback replaces mCallback while it is
        // still executing.
        Callback<> arrived = mCallback;
        arrived();
    }
}

// The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so a control point lifted by 2
// raises the curve by only 1.
Vec3 BezierBase::Bezier3At(Vec3 a, Vec3 b, Vec3 c, float t) {
    const float u = 1 - t;
    return a * (u * u) + b * (2 * t * u) + c * (t * t);
}

Vec3 BezierBase::Bezier4At(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * t * u * u) + c * (3 * t * t * u) + d * (t * t * t);
}

// The lift is 0 at both ends and 0.75 * height at t = 0.25. t is not clamped, and outside 0..1 the
// lift changes sign.
Vec3 BezierBase::JumpAt(Vec3 startPos, Vec3 endPos, float height, float t) {
    return {startPos.x + (endPos.x - startPos.x) * t,
            startPos.y + (endPos.y - startPos.y) * t + 4 * height * t * (1 - t), startPos.z};
}

} // namespace CommonWorkFlow
