#pragma once
#include "engine/scene/Component.h"

namespace CommonWorkFlow::UIBase {

// Base of the panels that want to hear when the panel manager shows, hides
// or re-initialises them. Showing and hiding default to (de)activating the node.
class BaseView : public engine::Component {
public:
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnPause() {}
    virtual void OnResume() {}
    // After the panel is opened, and whenever it becomes current again.
    virtual void OnReInit() {}

    void DestroySelf();
};

} // namespace CommonWorkFlow::UIBase
