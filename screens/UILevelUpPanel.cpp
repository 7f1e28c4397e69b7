/*
 * Turns a stretch of production into a gold reward, shows it with two multiples and pays the one
 * claimed. OnShow() stores the base amount in goldNum and both claims multiply that stored value,
 * so it has to run before a button is pressed. Collecting pays at once; the other claim hands a
 * callback to the ad gateway or to the loading overlay. Both end in grant().
 */
#include "screens/UILevelUpPanel.h"

#include "platform/AdsGateway.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "core/LoadingADSPanel.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ButtonClick.h"
#include "screens/GameUIMgr.h"

using engine::Node;

namespace {

constexpr int kDescriptionText = 10;
constexpr int kCollectText = 8;
constexpr int kVideoText = 43;
constexpr int kVideoAdType = 2;
constexpr int kVideoPlace = 0;
constexpr const char* kBadgeLabel = "Badge/Text (1)";

// An absent node or component gives an empty reference, which has to be tested before use.
template <class T>
engine::Ref<T> at(const Node& root, const char* path) {
    Node* n = root.find(path);
    return n ? n->getComponent<T>() : nullptr;
}

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

std::string languageTxt(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    return data ? data->getLanguageTxt(id) : "";
}

} // namespace

// A quarter of the best unlocked line's sale income over `ticks` seconds
// (items per minute 6 x productivity level + 14), without its sale factors.
BigInteger UILevelUpPanel::productionGold(int ticks) {
    // When set, this function replaces the whole calculation below.
    if (offLineGold) return offLineGold(ticks);
    const GameMgr* game = GameMgr::getInst();
    if (!game) return BigInteger(0);
    // Searches from the back and uses the first unlocked line it meets; with none unlocked the
    // result is 0.
    for (auto it = game->engineDic->rbegin(); it != game->engineDic->rend(); ++it) {
        const EngineInfo* info = it->second.get();
        if (!info || !info->isUnlocked()) continue;
        // The divisor 240 is 60 seconds times 4 for the quarter. At productivity level 1 a line
        // makes 20 items a minute, so 60 ticks give 20 x 60 / 240 = 5 sale prices. Dividing last
        // keeps the rounding loss to one step.
        return GameMgr::getSellPrice(info->id, info->earnLv) * BigInteger(6 * info->productivityLv + 14) *
               BigInteger(ticks) / BigInteger(240);
    }
    return BigInteger(0);
}

void UILevelUpPanel::awake() {
    const Node& root = node();
    collectButton = at<engine::Button>(root, "PanelInfo/CollectButton");
    adsButton = at<engine::Button>(root, "PanelInfo/AdsButton");
    moneyText = at<engine::Text>(root, "PanelInfo/MoneyText");
    descriptsText = at<engine::Text>(root, "PanelInfo/DescriptsText");
    if (collectButton) {
        // This path starts at the button, not at the panel's root, so both buttons can use the
        // same one.
        collectButtonText = at<engine::Text>(collectButton->node(), "BG/MoneyText");
        collectButton->onClick.addListener([this] {
            playButtonClick();
            OnCollectButtonClick();
        });
    }
    if (adsButton) {
        adsButtonText = at<engine::Text>(adsButton->node(), "BG/MoneyText");
        adsButton->onClick.addListener([this] {
            playButtonClick();
            OnAdsButtonClick();
        });
    }
}

engine::Text* UILevelUpPanel::badge(const engine::Button* button) const {
    return button ? at<engine::Text>(button->node(), kBadgeLabel).get() : nullptr;
}

void UILevelUpPanel::OnShow(int ticks) {
    GameMgr* game = GameMgr::getInst();
    setText(descriptsText.get(), languageTxt(kDescriptionText));
    // Fixed for this showing: the claims use this value and do not work out production again.
    goldNum = productionGold(ticks);
    if (game) setText(moneyText.get(), "$" + game->getUnitSpaceString(goldNum, 5));
    setText(buttonText1.get(), languageTxt(kCollectText));
    setText(buttonText2.get(), languageTxt(kVideoText));
    if (game) {
        // The labels show the same products that the two claims pay.
        setText(collectButtonText.get(), "$" + game->getUnitOnePointString(goldNum * BigInteger(kCollectMulti)));
        setText(adsButtonText.get(), "$" + game->getUnitOnePointString(goldNum * BigInteger(kAdsMulti)));
    }
    setText(badge(collectButton.get()), "X" + std::to_string(kCollectMulti));
    setText(badge(adsButton.get()), "X" + std::to_string(kAdsMulti));
}

// Payment and closing go together, so a claim that does not get this far leaves the panel open.
void UILevelUpPanel::grant(const BigInteger& gold) {
    if (GameMgr* game = GameMgr::getInst()) game->addGold(gold, false);
    Close();
}

void UILevelUpPanel::OnCollectButtonClick() { grant(goldNum * BigInteger(kCollectMulti)); }

void UILevelUpPanel::OnAdsButtonClick() {
    // The amount of this showing, whenever the video ends.
    auto reward = [self = engine::Ref<UILevelUpPanel>(this), gold = goldNum * BigInteger(kAdsMulti)] {
        // The reference is tested because the panel may be gone by the time the video ends.
        if (self) self->grant(gold);
    };
    AdsGateway& ads = AdsGateway::get();
    if (ads.HasVideoADS()) {
        ads.ShowADS(kVideoAdType, kVideoPlace, reward);
        return;
    }
    // The overlay keeps asking for a video; if none comes nothing is granted and the panel stays open.
    GameUIMgr* ui = GameUIMgr::getInst();
    LoadingADSPanel* wait = ui ? ui->loadingAdsPanel.get() : nullptr;
    // With no overlay to wait on, the press grants nothing and the panel stays as it is.
    if (!wait) return;
    wait->OnLoading();
    // An empty function, so calling it does nothing.
    wait->GACallBack = [](int) {};
    wait->_callback = reward;
}

// The node is only deactivated, so the same panel can be shown again.
void UILevelUpPanel::Close() { node().setActive(false); }
