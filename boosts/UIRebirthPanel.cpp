/*
 * Offers one line's next rebirth in exchange for a rewarded video. OnShow binds the line, fills
 * the texts, starts the video check and moves the panel to the centre; closing or rebirth stops
 * the check and moves it away again. The panel is hidden by position alone, so its listeners stay
 * in place between showings.
 */
#include "boosts/UIRebirthPanel.h"

#include <algorithm>
#include <string>

#include "boosts/DialogText.h"
#include "boosts/GainText.h"
#include "platform/AdsGateway.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "floor/BeltScroll.h"
#include "floor/PanelLook.h"
#include "platform/MusicControl.h"
#include "save/EngineInfo.h"

using DialogText::at;

namespace {
constexpr int kDescriptText = 48;
constexpr int kMineProfitText = 49;
constexpr int kAllProfitText = 50;
constexpr int kRebirthText = 47;
constexpr int kCloseText = 34;
constexpr int kPriceText = 3103;
constexpr int kVideoAdType = 2;
constexpr int kVideoPlace = 0;
constexpr engine::Color kUnpaid = PanelLook::byte(192, 57, 43);

std::string nowAndAfter(int now, int after) {
    return GainText::nowAndAfter(std::to_string(now), std::to_string(after));
}

void click() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
} // namespace

// Gives the price factors before and after the next rebirth. No rebirths yields those for 0 and 1;
// at kMaxRebirths the clamp yields those for kMaxRebirths - 1 and kMaxRebirths, so c + 1 never
// passes the limit.
std::pair<int, int> UIRebirthPanel::lineFactors(int rebirths) {
    // Past the last rebirth the dialog still shows the last step.
    const int c = std::clamp(rebirths, 0, GameMgr::kMaxRebirths - 1);
    return {GameMgr::rebirthPriceFactor(c), GameMgr::rebirthPriceFactor(c + 1)};
}

void UIRebirthPanel::awake() {
    const engine::Node& root = node();
    iconImage = at<engine::Image>(root, "PanelInfo/Icon");
    descriptText = at<engine::Text>(root, "PanelInfo/DescriptText");
    mineProfitText = at<engine::Text>(root, "PanelInfo/MineProfitText");
    allProfitText = at<engine::Text>(root, "PanelInfo/AllProfitText");
    priceText = at<engine::Text>(root, "PanelInfo/PriceText");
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
    if (GameMgr* game = GameMgr::getInst())
        languageHandle_ = game->languageEvent.add([this](const std::string&) { UpdateText(); });
    moveAway();
}

void UIRebirthPanel::onDestroy() {
    videoCheck_.stop();
    if (GameMgr* game = GameMgr::getInst()) game->languageEvent.remove(languageHandle_);
}

// Zero without a line, because a language change can call UpdateText before the first OnShow.
int UIRebirthPanel::rebirthCount() const { return _info ? GameMgr::rebirthCount(_info->id) : 0; }

bool UIRebirthPanel::paid() const {
    const GameMgr* game = GameMgr::getInst();
    return _info && game && game->canRebirthEngine(_info->id);
}

void UIRebirthPanel::OnShow(EngineInfo* info) {
    _info = info;
    engine = BeltScroll::getInst() && info ? BeltScroll::getInst()->GetEngine(info->id) : nullptr;
    UpdateText();
    // Started once _info is set, since the check asks paid(), which is false without a line.
    videoCheck_.start(rebirthButton.get(), [this] { return paid(); });
    node().setLocalPosition({0, 0, 0});
}

// Position is the only record of being shown, so moveAway must use exactly kAway.
bool UIRebirthPanel::isShown() const { return node().localPosition().x != kAway; }

void UIRebirthPanel::UpdateText() {
    const auto [now, after] = lineFactors(rebirthCount());
    // A percent that grows by 2 per step: with allProfitMutil at 5 the caption goes from 110 to
    // 112.
    const int all = 100 + 2 * Config::allProfitMutil;
    DialogText::set(descriptText.get(), DialogText::language(kDescriptText));
    DialogText::set(mineProfitText.get(), DialogText::language(kMineProfitText) + nowAndAfter(now, after));
    DialogText::set(allProfitText.get(), DialogText::language(kAllProfitText) + nowAndAfter(all, all + 2));
    DialogText::set(priceText.get(), DialogText::language(kPriceText));
    if (priceText) priceText->setColor(paid() ? PanelLook::kAffordable : kUnpaid);
    DialogText::set(rebirthButtonText.get(), DialogText::language(kRebirthText));
    DialogText::set(closeButtonText.get(), DialogText::language(kCloseText));
}

void UIRebirthPanel::OnRebirthButtonClick() {
    // Asked again at the tap, so no video starts for a rebirth the game would not allow.
    if (!paid()) return;
    // The Ref lets the callback do nothing if the panel was destroyed during the video.
    AdsGateway::get().ShowADS(kVideoAdType, kVideoPlace, [self = engine::Ref<UIRebirthPanel>(this)] {
        if (self) self->rebirth();
    });
}

// Reached only from the video's callback. The panel is put away before the game changes the line.
void UIRebirthPanel::rebirth() {
    videoCheck_.stop();
    moveAway();
    if (GameMgr* game = GameMgr::getInst(); game && _info) game->RebirthEngine(_info->id);
}

void UIRebirthPanel::OnCloseButtonClick() {
    videoCheck_.stop();
    moveAway();
}

void UIRebirthPanel::moveAway() { node().setLocalPosition({kAway, kAway, kAway}); }
