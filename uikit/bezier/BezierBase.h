#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "uikit/Callback.h"
#include "uikit/bezier/Bezier3.h"
#include "uikit/bezier/Bezier4.h"

namespace CommonWorkFlow {

// Flies its node (local positions) along a quadratic arc from a start to a
// target, the middle control point lifted sideways by `jumpHeight`, and
// reports arrival through a callback. Also evaluates Bezier curves and jumps.
class BezierBase : public engine::Component {
public:
    // A flight taking distance / MoveSpeed seconds (never ending when the speed is not positive).
    void InitEmit(engine::Vec3 startPosition, engine::Vec3 totalTarget, Callback<> callback = {});
    // A flight taking UnitSpeed seconds.
    void InitEmit(engine::Vec3 startPosition, engine::Vec3 totalTarget, Callback<> callback, float UnitSpeed);

    // The middle control point: the midpoint pushed `height` to the side of the
    // line that a rotation by +rotateDegree (rightward moves) or -rotateDegree (others) about z gives.
    static engine::Vec3 CaculateTopPoint(engine::Vec3 startP, engine::Vec3 endP, float height,
                                         float rotateDegree = 90);

    // Moves the node and records where it ended up.
    void setLogicPosition(engine::Vec3 position);
    engine::Vec3 LogicPosition() const { return objectPosition; }
    void ResetPosition();

    const Callback<>& callback() const { return mCallback; }
    void setCallback(Callback<> callback) { mCallback = std::move(callback); }
    float MoveSpeed() const { return moveSpeed; }
    void setMoveSpeed(float speed) { moveSpeed = speed; }
    bool BezierOver() const { return BezierEnd; }

    static engine::Vec3 Bezier3At(const Bezier3& bezier, float t) { return Bezier3At(bezier.a, bezier.b, bezier.c, t); }
    static engine::Vec3 Bezier3At(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float t);
    static engine::Vec3 Bezier4At(const Bezier4& bezier, float t) {
        return Bezier4At(bezier.a, bezier.b, bezier.c, bezier.d, t);
    }
    static engine::Vec3 Bezier4At(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, float t);
    // A straight move with a parabolic lift in y peaking at `height` halfway; z stays at the start's.
    static engine::Vec3 JumpAt(engine::Vec3 startPos, engine::Vec3 endPos, float height, float t);

    Callback<> mCallback;
    Bezier3 mBezier3;
    Bezier4 mBezier4; // for cubic users; the flight itself is quadratic
    float moveSpeed = 1;
    float mPassedTime = 0;
    float mTotalTime = 0;
    engine::Vec3 mNextPostion;
    int jumpHeight = 0;
    engine::Vec3 mStartPosition, mTargetPoint;
    engine::Vec3 objectPosition;
    bool BezierEnd = true;

protected:
    void update() override;

private:
    void beginFlight(engine::Vec3 start, engine::Vec3 target, Callback<> callback, float seconds);
};

} // namespace CommonWorkFlow
