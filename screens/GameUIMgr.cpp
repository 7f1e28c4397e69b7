/*
 * Routes tip requests to the dialog for their kind, creates transient panels from templates and
 * runs the opening dialogs of the game scene. Waking publishes the manager both as the singleton
 * and as the dialog host; starting then wires the reward dialogs and chooses between privacy
 * consent and offline earnings, with consent leading on to the earnings through its callback. The
 * rating prompt can be put off: a request that comes too early raises a flag, which a later call
 * turns into the panel. Scene references may be unset, so they are checked before use.
 */
#include "screens/GameUIMgr.h"

#include <algorithm>

#include "boosts/UIOfflinePanel.h"
#include "boosts/UISunBuffPanel.h"
#include "boosts/UITipPanel.h"
#include "core/Config.h"
#include "core/GameDataUtils.h"
#include "core/GameMgr.h"
#include "core/LoadingADSPanel.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Seam.h"
#include "engine/storage/Prefs.h"
#include "platform/AdsGateway.h"
#include "floor/OpenNewBeltEffectUI.h"
#include "platform/PlatformHelper.h"
#include "screens/CommonTipUI.h"
#include "screens/Guide.h"
#include "screens/SecretUI.h"
#include "screens/TopPanelUI.h"
#include "screens/UILevelUpPanel.h"

using engine::Log;
using engine::Node;
using engine::Ref;
using engine::Seam;

namespace {
// An index past the end gives null instead of reading outside the list, so callers must be ready
// for no sprite.
std::shared_ptr<const engine::Sprite> spriteAt(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites,
                                               std::size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}
} // namespace

void GameUIMgr::awake() {
    inst = this;
    BaseUIHost::set(this);
}

void GameUIMgr::onDestroy() {
    // Another manager may have taken over the singleton in its own awake; clearing here regardless
    // would unregister that newer one.
    if (inst.get() != this) return;
    BaseUIHost::set(nullptr);
    inst = nullptr;
}

// The dialogs of a game start, once every object of the scene exists.
void GameUIMgr::start() {
    if (!loadingAdsPanel) loadingAdsPanel = node().getComponentInChildren<LoadingADSPanel>(true);
    // The reward dialogs wait for their videos behind the same overlay.
    for (GoldRewardPanel* reward : {static_cast<GoldRewardPanel*>(uIOfflinePanel.get()),
                                    static_cast<GoldRewardPanel*>(uISunBuffPanel.get()),
                                    static_cast<GoldRewardPanel*>(uILevelUpPanel.get())})
        if (reward) reward->loadingAdsPanel = loadingAdsPanel;
    // Lowers the flag that openTip raises for the offline dialog. The captured reference is tested
    // because the callback is kept by the panel and may run after this manager has gone.
    if (uIOfflinePanel) uIOfflinePanel->rewarded = [self = Ref<GameUIMgr>(this)] {
        if (self) self->isInOfflinePanel = false;
    };
    // The default of -1 stands for no stored language, which is how a first launch is recognised.
    if (engine::Runtime::get().prefs().getInt("languageID", -1) == -1) openLanguageUI(true);
    GameMgr* game = GameMgr::getInst();
    PlatformHelper* helper = PlatformHelper::getInst();
    // Only one branch runs now: when consent is due, the offline earnings wait for its callback,
    // so the two dialogs don't open together.
    if (game && helper && helper->isEU() && !game->secretAgree) {
        game->scheduler().Schedule(
            [self = Ref<GameUIMgr>(this)] {
                if (self) self->openSecret(true);
            },
            0.1f);
    } else {
        showOfflineEarn(true);
    }
}

Node* GameUIMgr::createPanel(const char* path) {
    Node* panel = engine::Runtime::get().resources().instantiate(path, &node(), false);
    if (!panel) Log::error(std::string("screen panel template missing: ") + path);
    return panel;
}

void GameUIMgr::openLanguageUI(bool isStart) {
    Node* panel = createPanel(kLanguagePanelPath);
    // On the first launch the panel's set-up (done as it is made) picks the
    // device language; hidden at once, it is never drawn before it goes.
    if (panel && isStart) {
        panel->setActive(false);
        panel->destroy();
    }
}

void GameUIMgr::openSecret(bool isGameStart) {
    Node* panel = createPanel(kSecretPath);
    if (!panel) return;
    auto* consent = panel->getComponent<SecretUI>();
    if (!consent) {
        Log::error("the privacy consent template has no consent dialog");
        return;
    }
    // Earnings follow only for a consent asked at game start; a consent opened with false just
    // records the agreement and closes. The panel is destroyed last, once the other steps are
    // done.
    consent->showStart([self = Ref<GameUIMgr>(this), panel = Ref<Node>(panel), isGameStart] {
        if (isGameStart && self) self->showOfflineEarn(true);
        if (GameMgr* game = GameMgr::getInst()) game->agreeSecret();
        if (panel) panel->destroy();
    });
}

void GameUIMgr::openSetUI() { createPanel(kSetUIPath); }

void GameUIMgr::showOfflineEarn(bool /*isGameStart*/) {
    GameMgr* game = GameMgr::getInst();
    if (!game || game->offLineSecond < Config::offlineEarnSecond) return;
    // Without its panel the absence stays measured, to be offered when one can show it.
    if (!uIOfflinePanel) {
        Log::warn("GameUIMgr: no offline earnings panel; the absence is kept for later");
        return;
    }
    // The cap bounds the absence; the standing doubled price then doubles
    // no more of it than it covered.
    const int paidAbsence = std::min(game->offLineSecond, kOfflineCapSeconds);
    // A buff time shorter than the absence gives a negative difference, which counts as nothing
    // doubled. With 30000 seconds away and 40000 buff seconds, the paid absence is 28400 and the
    // doubled part 10000, so the dialog gets 38400. With 70000 buff seconds the difference of
    // 40000 is cut to 28400, giving 56800.
    const int doubled = std::clamp(game->offLineBuffSecond - game->offLineSecond, 0, paidAbsence);
    openTip(TipType::offLineTip, nullptr, paidAbsence + doubled);
    // Reached only after the dialog has been given its seconds; the early returns above leave the
    // absence untouched.
    game->clearOffLineSecond();
}

// The three reward dialogs receive only the number; the callback goes to the general dialog alone.
// The ad scene is reported first, even if the dialog for the kind turns out to be absent.
void GameUIMgr::openTip(TipType type, TipCallback callBack, int tipInt, const std::string& /*tipStr*/) {
    AdsGateway::get().ShowAdScene(std::string(tipTypeName(type)));
    switch (type) {
    case TipType::lvUpTip:
        if (uILevelUpPanel) {
            uILevelUpPanel->node().setActive(true);
            uILevelUpPanel->OnShow(tipInt);
        }
        break;
    case TipType::offLineTip:
        if (uIOfflinePanel) {
            isInOfflinePanel = true;
            uIOfflinePanel->node().setActive(true);
            uIOfflinePanel->OnShow(tipInt);
        }
        break;
    case TipType::eventStatueTip:
        if (uISunBuffPanel) {
            uISunBuffPanel->node().setActive(true);
            uISunBuffPanel->OnShow(tipInt);
        }
        break;
    default:
        // Without the general tip dialog these tips are dropped.
        if (tipUI) tipUI->openTip(type, std::move(callBack), tipInt, "");
        break;
    }
}

void GameUIMgr::OpenUITipPanel(TipType eventType, CommonWorkFlow::Callback<> _callBack) {
    if (!_uiTipPanel) return;
    _uiTipPanel->node().setActive(true);
    _uiTipPanel->OnShow(eventType, std::move(_callBack));
}

void GameUIMgr::autoOpenEvaluateUI() {
    const GameMgr* game = GameMgr::getInst();
    // Five refusals still let the prompt through; the sixth ends it. A panel that is still open
    // also blocks a second one.
    if (!game || game->rejectEvaluateNum > 5 || evaluatePanelUIClone || game->isEvaluate) return;
    if (game->playTime >= Config::startEvaluateTime)
        createEvaluate();
    else
        haveWaitEvaluate = true; // the play-time counter opens it at two minutes
}

void GameUIMgr::autoOpenEvaluateUIWait() {
    if (haveWaitEvaluate) createEvaluate();
}

void GameUIMgr::createEvaluate() {
    // Lowered before the checks, so a waiting request is used up even when one of them stops the
    // panel.
    haveWaitEvaluate = false;
    GameMgr* game = GameMgr::getInst();
    if (!game || evaluatePanelUIClone) return;
    const std::string today = GameDataUtils::getCurDayString();
    if (today == game->preAutoOpenEvaluateTime) return;
    // Rating needs the store page; without a network a later request today may still open it.
    if (engine::Runtime::get().device().reachability() == engine::NetworkReachability::NotReachable) return;
    Node* panel = createPanel(kEvaluatePath);
    if (!panel) return;
    evaluatePanelUIClone = panel;
    // The day is stored only once a panel exists, so a missing network or template does not use up
    // today's prompt.
    game->setPreAutoOpenEvaluateTime(today);
}

// Guide asks this when it places a hand, to keep the new hand hidden while the general tip is up.
bool GameUIMgr::havaTip() const { return tipUI && tipUI->havaTip; }

void GameUIMgr::createNewBeltEffect(int id) {
    if (openNewBeltEffectPre.empty()) return;
    Node* effect = createPanel(openNewBeltEffectPre.c_str());
    if (auto* banner = effect ? effect->getComponent<OpenNewBeltEffectUI>() : nullptr) banner->init(id);
}

void GameUIMgr::UpdateProfitText() {
    if (topPanelUI) topPanelUI->UpdateProfitText();
}

std::shared_ptr<const engine::Sprite> GameUIMgr::getBoosterSprite(std::size_t index) {
    return spriteAt(boosterSprite, index);
}

std::shared_ptr<const engine::Sprite> GameUIMgr::getResetLevelSprite(std::size_t index) {
    return spriteAt(resetLevelSprite, index);
}

// Hiding the guide only deactivates its hand, so the tutorial step stays as it was. Showing it
// again rewrites the hand's line in the current language and replays its animation.
void GameUIMgr::dialogShown() {
    if (guide) guide->showHide(false);
    if (GameMgr* game = GameMgr::getInst()) game->setCanControl(false);
}

void GameUIMgr::dialogHidden() {
    if (guide) guide->showHide(true);
    if (GameMgr* game = GameMgr::getInst()) game->setCanControl(true);
}
