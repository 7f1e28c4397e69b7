#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Selectable;
}

// How a button answers the finger: it sinks to 92 % while held and springs
// back with a small overshoot; while it cannot be pressed everything drawn on
// it turns grey.
class PressFeel : public engine::Component {
public:
    static constexpr float kPressedScale = 0.92f;

protected:
    void awake() override;
    void update() override;

private:
    void showPressed(bool pressed);
    void showDisabled(bool disabled);

    engine::Ref<engine::Selectable> selectable_;
    bool pressed_ = false;
    bool disabled_ = false;
};
