#pragma once
#include "uikit/BaseUI.h"
#include "engine/scene/Ref.h"
#include "floor/ResetDialogSeam.h"
#include "uikit/Callback.h"

namespace engine {
class Button;
class Text;
} // namespace engine
struct EngineInfo;

// Confirms the reset of a fully upgraded line, paid for with a rewarded
// video or with gold (GameMgr::resetGoldPrice), and says what it buys: the
// line's levels back to 1 for its own sales x2, x4 or x8 and 2 % more on
// every line's sales. The line's panel passes what the reset does; it runs at
// most once per opening, and only once paid.
class UIResetPanel : public BaseUI, public ResetDialogSeam {
public:
    void openResetPanel(EngineInfo* info, std::function<void()> reset) override { OnShow(info, std::move(reset)); }
    static constexpr int kVideoPlace = 1000;

    void OnShow(EngineInfo* info, CommonWorkFlow::Callback<> callback);
    void OnAdsButtonClick();
    void OnGoldButtonClick();
    void OnCloseButtonClick();
    void UpdateText();

    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> goldButton;
    engine::Ref<engine::Text> goldPriceText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> descriptText;
    engine::Ref<engine::Text> mineProfitText;
    engine::Ref<engine::Text> allProfitText;
    // Before a line's last reset: what comes after it.
    engine::Ref<engine::Text> lastResetText;
    EngineInfo* info = nullptr;
    CommonWorkFlow::Callback<> callback;

protected:
    void awake() override;
    void update() override; // the gold button follows the balance
    void onDestroy() override;

private:
    int languageHandle_ = 0;
};
