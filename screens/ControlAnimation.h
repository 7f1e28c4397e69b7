#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

// Keeps a node's animation going across hiding and showing: an animator
// forgets its state when its node goes inactive, so the state last asked for
// is played again each time the node comes back.
class ControlAnimation : public engine::Component {
public:
    void play(const std::string& name);

    engine::Ref<engine::Animator> ani;
    std::string aniName;

protected:
    void awake() override;
    void onEnable() override;
};
