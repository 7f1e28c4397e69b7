#pragma once

namespace engine {
class Node;
}

// The tutorial hand. The floor points it at line 1 (step 1), its first belt
// upgrade (step 2) and line 2's unlock offer (step 4); the top bar at its
// level-up button (step 3).
class GuideSeam {
public:
    static constexpr const char* seamName = "guide";
    virtual ~GuideSeam() = default;

    virtual void createGuide(int /*index*/, engine::Node* /*parentTR*/) {}
    virtual bool isGuiding() const { return false; }
    virtual void removeGuide() {}
    // Takes the hand away without counting the step as done.
    virtual void clear() {}
};
