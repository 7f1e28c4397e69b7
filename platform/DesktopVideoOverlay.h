#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class Text;
} // namespace engine

// The window's stand-in for a rewarded video: while the desktop SDK plays
// one, a full-screen panel says it is a simulated advertisement, counts the
// play time down and offers a close button that ends it without a reward.
class DesktopVideoOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000; // above every game canvas

    // The overlay on its own node that survives scene switches, hidden until a video plays.
    static DesktopVideoOverlay* create();

protected:
    void awake() override;
    void update() override;

private:
    void build();

    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::Text> countdown_;
};
