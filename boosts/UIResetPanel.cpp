/*
 * Keeps one pending reset from OnShow until the video ends or the player closes the dialog. Either
 * way the callback is cleared and the node deactivated, so each opening needs a callback of its
 * own.
 */
#include "boosts/UIResetPanel.h"

#include <string>

#include "boosts/DialogText.h"
#include "platform/AdsGateway.h"
#include "engine/ui/Button.h"
#include "platform/MusicControl.h"
#include "platform/SDKSupervisor.h"
#include "save/EngineInfo.h"

namespace {
constexpr int kVideoAdType = 2;

void click() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
} // namespace

void UIResetPanel::awake() {
    adsButton = DialogText::at<engine::Button>(node(), "AdsButton");
    closeButton = DialogText::at<engine::Button>(node(), "CloseButton");
    if (adsButton) adsButton->onClick.addListener([this] { OnAdsButtonClick(); });
    if (closeButton) closeButton->onClick.addListener([this] { OnCloseButtonClick(); });
}

void UIResetPanel::OnShow(EngineInfo* lineInfo, CommonWorkFlow::Callback<> resetCallback) {
    node().setActive(true);
    info = lineInfo;
    callback = std::move(resetCallback);
    AdsGateway::get().ShowAdScene("Reset");
}

void UIResetPanel::OnAdsButtonClick() {
    click();
    if (!info) return;
    // Numbered from one: a resetCount of 0 gives "Reset1". The name is built before the video and
    // captured, so the click and the finished video are reported under the same number.
    const std::string name = "Reset" + std::to_string(info->resetCount + 1);
    SDKSupervisor::GADesignEvent_NoKey(name + "_Ads_Click");
    AdsGateway::get().ShowADS(kVideoAdType, kVideoPlace, [self = engine::Ref<UIResetPanel>(this), name] {
        if (!self) return;
        SDKSupervisor::GADesignEvent_NoKey(name + "_Ads");
        // Emptied before the call, so a repeated completion finds nothing to run. The explicit
        // null is needed because a moved-from callback need not be empty.
        auto reset = std::move(self->callback);
        self->callback = nullptr;
        if (reset) reset();
        self->node().setActive(false);
    });
}

void UIResetPanel::OnCloseButtonClick() {
    click();
    callback = nullptr; // a video still playing for this opening resets nothing
    node().setActive(false);
}
