#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Node;
} // namespace engine

// A dialog's entrance: each time its node is shown the card grows from 80 %
// with a slight overshoot while the backdrop fades in. Unscaled time, so a
// paused or slowed game still opens its dialogs at the same pace.
class PopIn : public engine::Component {
public:
    static constexpr float kSeconds = 0.18f;

    PopIn(engine::Node* card, engine::Image* veil) : card_(card), veil_(veil) {}

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Ref<engine::Node> card_;
    engine::Ref<engine::Image> veil_;
    float veilAlpha_ = 0;
};
