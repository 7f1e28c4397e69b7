/*
 * Jitters a camera's viewport while a countdown runs, then puts its origin back to zero. shake
 * only raises a flag; update does the work frame by frame, and resetShake reloads the timers for
 * the next run.
 */
#include "uikit/util/ShakeCamera.h"

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Random.h"

namespace CommonWorkFlow {

void ShakeCamera::awake() {
    ins = this;
    selfCamera = getComponent<engine::Camera>();
    if (!selfCamera) engine::Log::warn("ShakeCamera on '" + node().path() + "' has no camera");
    resetShake();
}

void ShakeCamera::onDestroy() {
    // A later instance may have taken ins in its own awake, so only the current holder clears it.
    if (ins == this) ins = nullptr;
}

void ShakeCamera::resetShake() {
    fps = shakeFps;
    shakeTime = setShakeTime;
    frameTime = 0.03f;
    shakeDelta = 0.005f;
}

void ShakeCamera::shake(int) { isshakeCamera = true; }

void ShakeCamera::update() {
    if (!isshakeCamera || shakeTime <= 0) return;
    const float dt = engine::Runtime::get().time().deltaTime();
    shakeTime -= dt;
    // resetShake must run here: with shakeTime left at or below zero, the guard at the top would
    // block every later shake.
    if (shakeTime <= 0) {
        changeRect.x = changeRect.y = 0;
        applyViewport();
        isshakeCamera = false;
        resetShake();
        return;
    }
    frameTime += dt;
    // At 45 jitters per second the gap is about 0.022 s. resetShake starts frameTime at 0.03, so a
    // shake's first frame already jitters.
    if (frameTime > 1.0f / fps) {
        frameTime = 0;
        engine::Random& random = engine::Runtime::get().random();
        // With the defaults the edges move within [-0.005, 0.01] of the screen.
        changeRect.x = shakeDelta * (shakeLevel * random.value() - 1);
        changeRect.y = shakeDelta * (shakeLevel * random.value() - 1);
        applyViewport();
    }
}

void ShakeCamera::applyViewport() {
    if (selfCamera) selfCamera->setViewport(changeRect);
}

} // namespace CommonWorkFlow
