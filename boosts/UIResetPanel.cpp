/*
 * Runs the dialog that trades one payment for one reset of a line. OnShow stores the line and the
 * reset callback; the video path and the gold path both move that callback out, clear it, run it
 * and hide the dialog, while closing drops it unrun. A set callback therefore also marks an
 * opening that has not been used yet. The texts are rebuilt on each opening and language change,
 * and update keeps the gold button and its price current.
 */
#include "boosts/UIResetPanel.h"

#include <string>

#include "boosts/DialogText.h"
#include "boosts/GainText.h"
#include "core/GameMgr.h"
#include "platform/AdsGateway.h"
#include "engine/ui/Button.h"
#include "platform/MusicControl.h"
#include "platform/SDKSupervisor.h"
#include "save/EngineInfo.h"

namespace {
constexpr int kVideoAdType = 2;
constexpr int kDescriptText = 3100;
constexpr int kMineProfitText = 49;
constexpr int kAllProfitText = 3101;
constexpr int kLastResetText = 3102;

void click() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
} // namespace

void UIResetPanel::awake() {
    using DialogText::at;
    adsButton = at<engine::Button>(node(), "AdsButton");
    closeButton = at<engine::Button>(node(), "CloseButton");
    goldButton = at<engine::Button>(node(), "GoldButton");
    goldPriceText = at<engine::Text>(node(), "GoldButton/Text");
    if (goldButton) goldButton->onClick.addListener([this] { OnGoldButtonClick(); });
    descriptText = at<engine::Text>(node(), "PanelInfo/DescriptText");
    mineProfitText = at<engine::Text>(node(), "PanelInfo/MineProfitText");
    allProfitText = at<engine::Text>(node(), "PanelInfo/AllProfitText");
    lastResetText = at<engine::Text>(node(), "PanelInfo/LastResetText");
    if (adsButton) adsButton->onClick.addListener([this] { OnAdsButtonClick(); });
    if (closeButton) closeButton->onClick.addListener([this] { OnCloseButtonClick(); });
    if (GameMgr* game = GameMgr::getInst())
        languageHandle_ = game->languageEvent.add([this](const std::string&) { UpdateText(); });
}

void UIResetPanel::onDestroy() {
    // The listener captures this, so it has to go before the panel does; handle 0 means none was
    // added.
    if (GameMgr* game = GameMgr::getInst(); game && languageHandle_) game->languageEvent.remove(languageHandle_);
    languageHandle_ = 0;
    BaseUI::onDestroy();
}

void UIResetPanel::OnShow(EngineInfo* lineInfo, CommonWorkFlow::Callback<> resetCallback) {
    node().setActive(true);
    // Set before UpdateText, which leaves the texts untouched while info is null.
    info = lineInfo;
    callback = std::move(resetCallback);
    UpdateText();
    AdsGateway::get().ShowAdScene("Reset");
}

// The line's own factor and every line's, now and after this reset.
void UIResetPanel::UpdateText() {
    const GameMgr* game = GameMgr::getInst();
    if (!info || !game) return;
    const int resets = info->resetCount;
    // The count is read before the reset, so a line with one reset behind it shows the factors for
    // 1 and 2.
    const std::string line = GainText::nowAndAfter(std::to_string(GameMgr::resetSaleFactor(resets)),
                                                   std::to_string(GameMgr::resetSaleFactor(resets + 1)));
    const int total = game->totalResetCount;
    const std::string all = GainText::nowAndAfter(GainText::percentAsFactor(GameMgr::resetProfitPercent(total)),
                                                  GainText::percentAsFactor(GameMgr::resetProfitPercent(total + 1)));
    DialogText::set(descriptText.get(), DialogText::language(kDescriptText));
    DialogText::set(mineProfitText.get(), DialogText::language(kMineProfitText) + line);
    DialogText::set(allProfitText.get(), DialogText::language(kAllProfitText) + all);
    if (!lastResetText) return;
    // Visible only when this reset would bring the line to kMaxResets.
    lastResetText->node().setActive(resets + 1 == GameMgr::kMaxResets);
    lastResetText->setText(DialogText::language(kLastResetText));
}

void UIResetPanel::OnAdsButtonClick() {
    click();
    if (!info) return;
    // Fixed at the click, so both events name the same reset: with resetCount 0 they are
    // Reset1_Ads_Click and Reset1_Ads, even if the count changes while the video plays.
    const std::string name = "Reset" + std::to_string(info->resetCount + 1);
    SDKSupervisor::GADesignEvent_NoKey(name + "_Ads_Click");
    AdsGateway::get().ShowADS(kVideoAdType, kVideoPlace, [self = engine::Ref<UIResetPanel>(this), name] {
        if (!self) return;
        SDKSupervisor::GADesignEvent_NoKey(name + "_Ads");
        // Taken out and cleared before the call, so a repeated completion finds nothing left to
        // run.
        auto reset = std::move(self->callback);
        self->callback = nullptr;
        if (reset) reset();
        self->node().setActive(false);
    });
}

void UIResetPanel::update() {
    GameMgr* game = GameMgr::getInst();
    if (!goldButton || !info || !game) return;
    // Asked for anew on each update, so the button and the text follow changes in price as well as
    // in balance.
    const BigInteger price = game->resetGoldPrice(info->id);
    goldButton->setInteractable(game->canBuy(price));
    if (goldPriceText) goldPriceText->setText("$" + game->getUnitOnePointString(price));
}

void UIResetPanel::OnGoldButtonClick() {
    click();
    GameMgr* game = GameMgr::getInst();
    // The purchase is the last condition, so a missing callback or a line that cannot be reset
    // ends the click before any gold is spent.
    if (!info || !game || !callback || !game->canResetEngine(info->id) || !game->buy(game->resetGoldPrice(info->id))) return;
    // Sent ahead of reset(), while resetCount + 1 still names the reset being bought.
    SDKSupervisor::GADesignEvent_NoKey("Reset" + std::to_string(info->resetCount + 1) + "_Gold");
    auto reset = std::move(callback);
    callback = nullptr;
    reset();
    node().setActive(false);
}

void UIResetPanel::OnCloseButtonClick() {
    click();
    callback = nullptr; // a video still playing for this opening resets nothing
    node().setActive(false);
}
