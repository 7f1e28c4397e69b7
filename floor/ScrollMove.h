#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

// The floor's single-pointer input: a vertical drag of the main camera with
// inertia and an elastic bounce at both ends, and the horizontal swipe that
// the floor turns into belt acceleration.
class ScrollMove : public engine::Component {
public:
    static constexpr int kBounceTweenId = 998;

    float dragMinY = 0;
    float dragMaxY = 0;
    engine::Vec2 touchWorldPos;
    engine::Vec2 preTouchWorldPos;
    float dragOffsetY = 0.8f;
    float accelerateOffsetX = 0.08f;
    bool accelerateX = false;
    float dragXscale = 5;
    float maxAccelerateX = 5;
    float curDragOffsetY = 0;
    float deltaY = 0;
    float deltaX = 0;
    bool isDrag = false;
    bool autoMove = false;
    int moveDir = 1;
    float autoMoveSpeed = 10;
    float scaleSpeed = 0.5f;
    float maxSpeed = 2;
    engine::Sequence seqTween;
    engine::Camera* mainCamera = nullptr;
    // Maps pointer pixels to floor coordinates as the main camera does at y 0.
    engine::Camera* otherCamera = nullptr;
    engine::Node* mainCameraTr = nullptr;

    void init(float minY, float maxY, float curPosY);
    void checkOutline(bool ation = false);

protected:
    void update() override;

private:
    bool findCameras();
    engine::Vec2 pointerWorld() const;
    float cameraY() const;
    void setCameraY(float y);
    void reportCamera();
    void bounceTo(float limit, float overshoot);
};
