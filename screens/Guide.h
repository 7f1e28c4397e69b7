#pragma once
#include <string>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "floor/GuideSeam.h"

// The tutorial's pointing hand. The floor, its panels, the top bar and the
// event button each ask for the hand of their step when the tutorial reaches
// it; the hand is a child of what it points at, so it scrolls and goes with
// it. Removing it once the player did the step advances `guideIndex`. A
// short line beside the hand says what to do. Should the hand go with its
// target, its placer may put it back; a step the player did some other way
// is counted as done, so the tutorial never waits on a hand that cannot come.
class Guide : public engine::Component, public GuideSeam {
public:
    // How the hand of one step is placed under its parent.
    struct Step {
        bool keepWorld;       // reparent keeping the world placement (UI steps)
        engine::Vec3 position; // local, where the fingertip touches
        bool ownScale;        // UI steps size the hand themselves
        engine::Vec3 scale;
        const char* animation;
        int tipText;              // the short line beside the hand
        engine::Vec2 tipPosition; // its middle, in the hand's units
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

protected:
    void update() override;

private:
    bool placeHand(const Step& step, engine::Node* parentTR);
    void showTip();
    void catchUp();
};
