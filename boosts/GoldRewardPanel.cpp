/*
 * Offers a sum of offline gold in two sizes: a plain one paid at once and another paid through a
 * video ad. OnShow works out the base sum and fills the labels; each button multiplies that sum by
 * its own factor and ends in grant, which pays, notifies and closes. OnShow therefore has to run
 * before a click can pay the right amount.
 */
#include "boosts/GoldRewardPanel.h"

#include "boosts/DialogText.h"
#include "platform/AdsGateway.h"
#include "core/GameMgr.h"
#include "core/LoadingADSPanel.h"
#include "engine/ui/Button.h"
#include "platform/MusicControl.h"

using DialogText::at;

namespace {
constexpr int kCollectText = 8;
constexpr int kVideoText = 43;
constexpr int kVideoAdType = 2;
constexpr int kVideoPlace = 0;

void click() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
} // namespace

void GoldRewardPanel::awake() {
    const engine::Node& root = node();
    collectButton = at<engine::Button>(root, "PanelInfo/CollectButton");
    adsButton = at<engine::Button>(root, "PanelInfo/AdsButton");
    moneyText = at<engine::Text>(root, "PanelInfo/MoneyText");
    descriptsText = at<engine::Text>(root, "PanelInfo/DescriptsText");
    // The money label is looked up under its button, so a template without the button leaves both
    // null and the later label calls skip them.
    if (collectButton) {
        collectMoneyText = at<engine::Text>(collectButton->node(), "BG/MoneyText");
        collectButton->onClick.addListener([this] {
            click();
            OnCollectButtonClick();
        });
    }
    if (adsButton) {
        adsMoneyText = at<engine::Text>(adsButton->node(), "BG/MoneyText");
        adsButton->onClick.addListener([this] {
            click();
            OnAdsButtonClick();
        });
    }
}

void GoldRewardPanel::OnShow(int ticks) {
    // The base multipliers are scaled once, the first time the panel is filled.
    if (!filled_) {
        // With a base of 2 and a multiplier_ of 3 this gives 6; without filled_ a second showing
        // would give 18.
        _multi1 *= multiplier_;
        _multi2 *= multiplier_;
        filled_ = true;
    }
    GameMgr* game = GameMgr::getInst();
    DialogText::set(descriptsText.get(), DialogText::language(descriptionText_));
    // Kept as a member because both click handlers pay from it; without a game it is 0 and the
    // money labels stay as they were.
    goldNum = game ? game->getOffLineGold(ticks) : BigInteger(0);
    if (!game) return;
    DialogText::set(moneyText.get(), "$" + game->getUnitSpaceString(goldNum, 5));
    DialogText::set(buttonText1.get(), DialogText::language(kCollectText));
    DialogText::set(buttonText2.get(), DialogText::language(kVideoText));
    // The same product is computed again on the click, so the label and the payment agree up to
    // the label's rounding.
    DialogText::set(collectMoneyText.get(), "$" + game->getUnitOnePointString(goldNum * BigInteger(_multi1)));
    DialogText::set(adsMoneyText.get(), "$" + game->getUnitOnePointString(goldNum * BigInteger(_multi2)));
    showMultiplier(collectButton.get(), _multi1);
    showMultiplier(adsButton.get(), _multi2);
}

// The button's badge, when its template has one.
void GoldRewardPanel::showMultiplier(const engine::Button* button, int multi) const {
    if (button) DialogText::set(at<engine::Text>(button->node(), "Badge/Text (1)"), "X" + std::to_string(multi));
}

void GoldRewardPanel::grant(const BigInteger& gold) {
    if (GameMgr* game = GameMgr::getInst()) game->addGold(gold, exp_);
    // Runs after the gold is added, so a listener already sees the new balance.
    if (rewarded) rewarded();
    Close();
}

void GoldRewardPanel::OnCollectButtonClick() { grant(goldNum * BigInteger(_multi1)); }

void GoldRewardPanel::OnAdsButtonClick() {
    // The amount of this showing, whenever the video ends.
    auto reward = [self = engine::Ref<GoldRewardPanel>(this), gold = goldNum * BigInteger(_multi2)] {
        if (self) self->grant(gold);
    };
    AdsGateway& ads = AdsGateway::get();
    if (ads.HasVideoADS()) {
        ads.ShowADS(kVideoAdType, kVideoPlace, reward);
        return;
    }
    // With no video ready the reward passes to the loading panel; without that panel the click
    // does nothing and the dialog stays open.
    if (!loadingAdsPanel) return;
    loadingAdsPanel->OnLoading();
    // An empty handler replaces one that an earlier user of the shared panel may have set.
    loadingAdsPanel->GACallBack = [](int) {};
    loadingAdsPanel->_callback = reward;
}

// Only hides the node, so the panel can be shown again with its factors already scaled.
void GoldRewardPanel::Close() { node().setActive(false); }
