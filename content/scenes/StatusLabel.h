#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// The play screen's honest placeholder until the top bar exists: the player's
// level and gold, redrawn every frame from the game state.
class StatusLabel : public engine::Component {
public:
    explicit StatusLabel(engine::Text* level, engine::Text* gold) : level_(level), gold_(gold) {}

protected:
    void update() override;

private:
    engine::Ref<engine::Text> level_;
    engine::Ref<engine::Text> gold_;
};
