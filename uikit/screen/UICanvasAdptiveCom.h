#pragma once
#include "engine/scene/Component.h"

namespace CommonWorkFlow {

// On a UI canvas: tablets match the reference height, other screens blend width and height evenly.
class UICanvasAdptiveCom : public engine::Component {
public:
    // The main camera's orthographic size.
    void SetCamera(float value);

protected:
    void awake() override;
};

} // namespace CommonWorkFlow
