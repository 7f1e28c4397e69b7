#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

// Moves the main camera from a scroll view's position: the further the
// content is scrolled, the lower the camera.
class DropCameraScroll : public engine::Component {
public:
    float tempMin = 0;
    float tempMax = 0;
    float D_value = 24542;
    float D_value_top = 0;
    float MaxTop = 97;
    float NormalTop = 0;
    engine::Camera* mainCamera = nullptr;
    engine::Vec3 _caneraVec;

    // The scroll view's value changed; reads its content's anchored y.
    void onValueChanged();

protected:
    void awake() override;
};
