#pragma once
#include "engine/scene/Component.h"

namespace CommonWorkFlow {

// On a UI rectangle: on tablets it becomes a centred full-height column 1080 units wide.
class UguiAdp : public engine::Component {
protected:
    void awake() override;
};

} // namespace CommonWorkFlow
