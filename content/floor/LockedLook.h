#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// While a line is locked its machinery shows in greyscale: this sits on the
// lock plate (or the unlock offer) and greys every sprite of its line until
// the plate goes.
class LockedLook : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;

private:
    void grey(bool on);
    std::vector<engine::Ref<engine::SpriteRenderer>> greyed_;
};
