#pragma once
#include <string>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "floor/GuideSeam.h"

// The tutorial's pointing hand. The floor, its panels, the top bar and the
// event button each ask for the hand of their step when the tutorial reaches
// it; the hand is a child of what it points at, so it scrolls and goes with
// it. Removing it once the player did the step advances `guideIndex`.
class Guide : public engine::Component, public GuideSeam {
public:
    // How the hand of one step is placed under its parent.
    struct Step {
        bool keepWorld;       // reparent keeping the world placement (UI steps)
        engine::Vec3 position; // local, where the fingertip touches
        bool ownScale;        // UI steps size the hand themselves
        engine::Vec3 scale;
        const char* animation;
    };
    static const Step* step(int index);

    void createGuide(int index, engine::Node* parentTR) override;
    void removeGuide() override;
    void clear() override;
    bool isGuiding() const override { return isGuide; }
    void showHide(bool show);

    // Resource path of the hand template.
    std::string guideTr;
    bool isGuide = false;
    int curIndex = 0;
    engine::Ref<engine::Node> guideClone;
    std::string aniName;

private:
    bool placeHand(const Step& step, engine::Node* parentTR);
};
