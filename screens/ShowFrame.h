#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// A debug frame-rate readout in the screen's bottom-right corner, shown
// only in builds with the frame-rate setting on.
class ShowFrame : public engine::Component {
public:
    // The readout is drawn in its own label, made under this node.
    static constexpr float kBoxSize = 100;

    float m_LastUpdateShowTime = 0;
    float m_UpdateShowDeltaTime = 0.01f;
    int m_FrameUpdate = 0;
    float m_FPS = 0;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void draw();

    engine::Ref<engine::Text> label_;
};
