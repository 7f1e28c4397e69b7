#pragma once
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace CommonWorkFlow {

// A short jitter of its camera's viewport, for impacts.
class ShakeCamera : public engine::Component {
public:
    static inline ShakeCamera* ins = nullptr;

    // Starts a shake; one already running is not lengthened. The id is not used.
    void shake(int ID);

    bool isshakeCamera = false;
    float shakeLevel = 3;
    float setShakeTime = 0.2f;
    float shakeFps = 45;     // jitters per second
    float fps = 45;
    float shakeTime = 0.2f;  // seconds left
    float frameTime = 0.03f; // seconds since the last jitter
    float shakeDelta = 0.005f; // viewport fraction
    engine::Camera* selfCamera = nullptr;
    engine::Rect changeRect{0, 0, 1, 1};

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void resetShake();
    void applyViewport();
};

} // namespace CommonWorkFlow
