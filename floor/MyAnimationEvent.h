#pragma once
#include <string_view>

#include "engine/scene/Component.h"

// Sends a make-animation back to its idle state when its clip finishes.
class MyAnimationEvent : public engine::Component {
public:
    void onAnimationEvent(std::string_view name) override;
    // Adds the early "addAutoEvent" to the clip "makeMachine_1".
    void addAniEvent();
    void anifinishEvent();
    void addAutoEvent();
};
