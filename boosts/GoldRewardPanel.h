#pragma once
#include "core/BigInteger.h"
#include "engine/scene/Ref.h"
#include "uikit/BaseUI.h"
#include "uikit/Callback.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class LoadingADSPanel;

// A gold reward worth some seconds of the best unlocked line's production,
// claimed at once or, for more, after a rewarded video. When no video is
// ready the wait overlay keeps asking; if none comes the panel stays open.
// Modal: while it is up the tutorial hand hides and the floor takes no touches.
class GoldRewardPanel : public BaseUI {
public:
    void OnShow(int ticks);
    void OnCollectButtonClick();
    void OnAdsButtonClick();
    void Close();

    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> descriptsText;
    engine::Ref<engine::Text> collectMoneyText;
    engine::Ref<engine::Text> adsMoneyText;
    // The two button captions, set by the template.
    engine::Ref<engine::Text> buttonText1;
    engine::Ref<engine::Text> buttonText2;
    // The rewarded-video wait overlay, handed over by the screen manager.
    engine::Ref<LoadingADSPanel> loadingAdsPanel;
    // Runs once the reward has been paid.
    CommonWorkFlow::Callback<> rewarded;

    int _multi1 = 1;
    int _multi2 = 2;
    BigInteger goldNum;

protected:
    // `multiplier` scales both base multipliers when the panel is filled;
    // `exp`: whether the gold counts as experience.
    GoldRewardPanel(int descriptionText, int multiplier, bool exp)
        : descriptionText_(descriptionText), multiplier_(multiplier), exp_(exp) {}

    void awake() override;

private:
    void grant(const BigInteger& gold);
    void showMultiplier(const engine::Button* button, int multi) const;

    int descriptionText_;
    int multiplier_;
    bool exp_;
    bool filled_ = false;
};
