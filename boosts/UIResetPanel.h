#pragma once
#include "uikit/BaseUI.h"
#include "engine/scene/Ref.h"
#include "floor/ResetDialogSeam.h"
#include "uikit/Callback.h"

namespace engine {
class Button;
}
struct EngineInfo;

// Confirms the reset of a fully upgraded line, paid for with a rewarded
// video. The line's panel passes what the reset does; it runs at most once
// per opening, and only after a watched video.
class UIResetPanel : public BaseUI, public ResetDialogSeam {
public:
    void openResetPanel(EngineInfo* info, std::function<void()> reset) override { OnShow(info, std::move(reset)); }
    static constexpr int kVideoPlace = 1000;

    void OnShow(EngineInfo* info, CommonWorkFlow::Callback<> callback);
    void OnAdsButtonClick();
    void OnCloseButtonClick();

    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> closeButton;
    EngineInfo* info = nullptr;
    CommonWorkFlow::Callback<> callback;

protected:
    void awake() override;
};
