#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Node;
class RectTransform;
} // namespace engine

// One star of the rating panel: its button and the mask lit when chosen.
class UIEvaluateStarsButton : public engine::Component {
public:
    void light(bool on);

    engine::Ref<engine::RectTransform> m_Rect;
    engine::Ref<engine::Node> m_StarsMask;
    engine::Ref<engine::Button> m_StarsButton;
};
