#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// Gives one line of the shared line template its own look once the line
// knows its id: the machine's shape and hue.
// The machine's animations read the hue through `hue`.
class LineLook : public engine::Component {
public:
    std::shared_ptr<engine::Color> hue = std::make_shared<engine::Color>();
    engine::Ref<engine::SpriteRenderer> body;

protected:
    void start() override;
};
