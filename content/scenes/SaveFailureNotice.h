#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class Text;
} // namespace engine

// Tells the player, in a small strip under the top bar, that progress is not
// reaching the disk (a full disk, read-only storage) while that lasts; the
// game keeps saving on its schedule and the strip goes once a save works.
class SaveFailureNotice : public engine::Component {
public:
    static constexpr int kTextId = 2103; // "Progress cannot be saved right now; ..."

    SaveFailureNotice(engine::Node* strip, engine::Text* label) : strip_(strip), label_(label) {}

protected:
    void update() override;

private:
    engine::Ref<engine::Node> strip_;
    engine::Ref<engine::Text> label_;
};
