#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

// Marks a child of the tip dialog that a layout may move or hide: reset()
// puts it back where it was when the dialog was built, shown.
class TipObject : public engine::Component {
public:
    void reset();

    engine::Vec2 oriPos{};
    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void awake() override;
};
