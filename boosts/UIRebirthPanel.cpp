/*
 * Offers a line's rebirth and carries it out when the video ends: OnShow stores the line, the ad's
 * callback runs rebirth, and that raises the counts in Config, resets the line's levels and has
 * the floor recompute. Hiding only moves the node, which stays active, so the video check has to
 * be stopped on each way out. The texts follow language changes even while the dialog is away.
 */
#include "boosts/UIRebirthPanel.h"

#include <string>

#include "boosts/DialogText.h"
#include "platform/AdsGateway.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "floor/BeltScroll.h"
#include "platform/MusicControl.h"
#include "save/EngineInfo.h"

using DialogText::at;

namespace {
constexpr int kDescriptText = 48;
constexpr int kMineProfitText = 49;
constexpr int kAllProfitText = 50;
constexpr int kRebirthText = 47;
constexpr int kCloseText = 34;
constexpr int kVideoAdType = 2;
constexpr int kVideoPlace = 0;

std::string nowAndAfter(int now, int after) {
    return "<color=#FF0000>x" + std::to_string(now) + "</color>\u2192<color=#FF0000>x" + std::to_string(after) +
           "</color>";
}

void click() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
} // namespace

// The second factor of one step is the first of the next: count 0 gives 1 and 10, count 1 gives 10
// and 50. From count 2 on the pair stays 50 and 100.
std::pair<int, int> UIRebirthPanel::lineFactors(int rebirths) {
    if (rebirths <= 0) return {1, 10};
    if (rebirths == 1) return {10, 50};
    return {50, 100};
}

void UIRebirthPanel::awake() {
    const engine::Node& root = node();
    iconImage = at<engine::Image>(root, "PanelInfo/Icon");
    descriptText = at<engine::Text>(root, "PanelInfo/DescriptText");
    mineProfitText = at<engine::Text>(root, "PanelInfo/MineProfitText");
    allProfitText = at<engine::Text>(root, "PanelInfo/AllProfitText");
    rebirthButton = at<engine::Button>(root, "PanelInfo/RebirthButton");
    closeButton = at<engine::Button>(root, "PanelInfo/CloseButton");
    if (rebirthButton) {
        rebirthButtonText = at<engine::Text>(rebirthButton->node(), "Text");
        rebirthButton->onClick.addListener([this] {
            click();
            OnRebirthButtonClick();
        });
    }
    if (closeButton) {
        closeButtonText = at<engine::Text>(closeButton->node(), "Text");
        closeButton->onClick.addListener([this] {
            click();
            OnCloseButtonClick();
        });
    }
    // The listener captures this, so its handle is kept for onDestroy to remove it.
    if (GameMgr* game = GameMgr::getInst())
        languageHandle_ = game->languageEvent.add([this](const std::string&) { UpdateText(); });
    moveAway();
}

void UIRebirthPanel::onDestroy() {
    videoCheck_.stop();
    if (GameMgr* game = GameMgr::getInst()) game->languageEvent.remove(languageHandle_);
}

int UIRebirthPanel::rebirthCount() const {
    if (!_info || _info->id < 1 || _info->id > static_cast<int>(Config::enginRebirthList.size())) return 0;
    return Config::enginRebirthList[static_cast<std::size_t>(_info->id - 1)];
}

void UIRebirthPanel::OnShow(EngineInfo* info) {
    _info = info;
    engine = BeltScroll::getInst() && info ? BeltScroll::getInst()->GetEngine(info->id) : nullptr;
    UpdateText();
    videoCheck_.start(rebirthButton.get());
    node().setLocalPosition({0, 0, 0});
}

// Comparing x is enough, since moveAway writes exactly kAway there and OnShow writes 0.
bool UIRebirthPanel::isShown() const { return node().localPosition().x != kAway; }

void UIRebirthPanel::UpdateText() {
    const auto [now, after] = lineFactors(rebirthCount());
    // Each rebirth of any line adds 2 to a base of 100: after three in total the text goes from
    // x106 to x108.
    const int all = 100 + 2 * Config::allProfitMutil;
    DialogText::set(descriptText.get(), DialogText::language(kDescriptText));
    DialogText::set(mineProfitText.get(), DialogText::language(kMineProfitText) + nowAndAfter(now, after));
    DialogText::set(allProfitText.get(), DialogText::language(kAllProfitText) + nowAndAfter(all, all + 2));
    DialogText::set(rebirthButtonText.get(), DialogText::language(kRebirthText));
    DialogText::set(closeButtonText.get(), DialogText::language(kCloseText));
}

void UIRebirthPanel::OnRebirthButtonClick() {
    AdsGateway::get().ShowADS(kVideoAdType, kVideoPlace, [self = engine::Ref<UIRebirthPanel>(this)] {
        if (self) self->rebirth();
    });
}

void UIRebirthPanel::rebirth() {
    videoCheck_.stop();
    moveAway();
    // Tested before anything is changed, so a bad line leaves the counts and levels as they were;
    // the dialog is already hidden by then.
    if (!_info || _info->id < 1 || _info->id > static_cast<int>(Config::enginRebirthList.size())) {
        engine::Log::error("UIRebirthPanel: line " + std::to_string(_info ? _info->id : 0) + " cannot be reborn");
        return;
    }
    Config::enginRebirthList[static_cast<std::size_t>(_info->id - 1)] += 1;
    Config::allProfitMutil += 1;
    // The levels go back to 1 before the floor is told, so that its updates find the new values.
    _info->earnLv = 1;
    _info->productivityLv = 1;
    _info->beltLv = 1;
    if (BeltScroll* floor = BeltScroll::getInst()) {
        // One update for each of the three levels just reset.
        for (BeltUpType axis : {BeltUpType::beltSpeed, BeltUpType::earn, BeltUpType::productivity})
            floor->updateEngine(_info->id, axis);
        // The shared bonus has grown too, which touches every line's price and not just this
        // one's.
        floor->updateAllEngineSellPrice();
    }
}

void UIRebirthPanel::OnCloseButtonClick() {
    videoCheck_.stop();
    moveAway();
}

void UIRebirthPanel::moveAway() { node().setLocalPosition({kAway, kAway, kAway}); }
