#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The bar at the top of the game screen: balance, level, experience bar,
// reset profit and the next goal, with the level-up, free-experience and settings buttons. A
// routine redraws it from the game state ten times a second and decides at
// the same time which experience button is offered.
class TopPanelUI : public engine::Component {
public:
    // The label colours of the live and dead level-up button.
    static constexpr float kLiveRgb[3] = {60 / 255.0f, 105 / 255.0f, 44 / 255.0f};
    static constexpr float kDeadRgb = 75 / 255.0f;
    static constexpr float kRedrawSeconds = 0.1f;

    void UpdateProfitText();
    void setAdsRanmdomBarCount();
    void setUpbtnInteractable(bool b);

    // The button actions, also what a press runs.
    void onUpBtn();
    void onAdsUpBtn();

    // --- widgets set in the scene
    engine::Ref<engine::Text> goldTxt;
    engine::Ref<engine::Text> goldUnitTxt;
    engine::Ref<engine::Button> upBtn;
    engine::Ref<engine::Button> adsUpBtn;
    engine::Ref<engine::Button> setBtn;
    engine::Ref<engine::Text> lvTxt;
    engine::Ref<engine::Image> bar;

    float canAdsBarCount = 0.2f;
    bool adsUping = false;
    engine::Ref<engine::Text> profitText;
    // The next aim: the experience still missing and what it brings.
    engine::Ref<engine::Text> nextGoalText;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine updateGold();
    engine::Routine barTween();
    void redraw();
    void showShine(bool show);
    void offerFullBar();
    void offerPartBar(float fill);

    static void setShown(engine::Component* widget, bool shown);
    static bool shown(const engine::Component* widget);
};
