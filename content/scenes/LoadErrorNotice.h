#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// Shows the first screen's player why the game does not go on when its
// tables could not be read. The texts themselves live in those tables, so
// this one message is written here.
class LoadErrorNotice : public engine::Component {
public:
    explicit LoadErrorNotice(engine::Text* label) : label_(label) {}

protected:
    void update() override;

private:
    engine::Ref<engine::Text> label_;
};
