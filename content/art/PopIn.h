#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Node;
} // namespace engine

// A dialog's entrance and exit. Each time it is shown its card grows from
// 80 % with a slight overshoot while the backdrop fades in. When it goes, it
// is gone at once for the game (its buttons, the floor's touches), and a
// stand-in of its backdrop and card shrinks and fades where it was. Unscaled
// time, so a paused or slowed game opens and closes dialogs at the same pace.
class PopIn : public engine::Component {
public:
    static constexpr float kSeconds = 0.18f;
    static constexpr float kCloseSeconds = 0.12f;

    PopIn(engine::Image* veil, engine::Image* shadow, engine::Image* card) : veil_(veil), shadow_(shadow), card_(card) {}

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void leaveStandIn(engine::Node& parent);

    engine::Ref<engine::Image> veil_;
    engine::Ref<engine::Image> shadow_;
    engine::Ref<engine::Image> card_;
    float veilAlpha_ = 0;
    std::int64_t shownFrame_ = -1;
};
