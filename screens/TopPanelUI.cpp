/*
 * Redraws the top bar from the game state every tenth of a second and decides in the same pass
 * which experience button shows: the level-up button on a full bar, the free-experience button
 * past a random threshold, or a dead level-up button. Pressing the free button starts a routine
 * that fills the bar in small steps, and the next redraw that finds it full makes the level-up
 * button live. While that fill runs, adsUping keeps the redraw from choosing again until the bar
 * is full. Widgets set in the scene may be absent, so each use is guarded.
 */
#include "screens/TopPanelUI.h"

#include <algorithm>
#include <cstdio>

#include "core/Config.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/scene/Seam.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "floor/BeltScroll.h"
#include "floor/GuideSeam.h"
#include "platform/PlatformHelper.h"
#include "platform/ButtonClick.h"
#include "screens/GameUIMgr.h"
#include "screens/NextGoal.h"
#include "uikit/util/ImageGrey.h"

using engine::Color;
using engine::Node;

namespace {

constexpr const char* kShine = "saoguang_01";
constexpr int kFreeExpText = 11;
constexpr int kBarTweenSteps = 50;

// Gives null when the widget, the child or its component is missing, so callers test one pointer.
template <class T>
T* childOf(const engine::Component* widget, const char* name) {
    Node* child = widget ? widget->node().find(name) : nullptr;
    return child ? child->getComponent<T>() : nullptr;
}

} // namespace

// Called on each redraw, so a node already in the wanted state is left alone rather than activated
// again.
void TopPanelUI::setShown(engine::Component* widget, bool show) {
    if (widget && widget->node().activeSelf() != show) widget->node().setActive(show);
}

bool TopPanelUI::shown(const engine::Component* widget) { return widget && widget->node().activeSelf(); }

void TopPanelUI::start() {
    if (setBtn)
        setBtn->onClick.addListener([] {
            if (GameUIMgr* ui = GameUIMgr::getInst()) ui->openSetUI();
            playButtonClick();
        });
    setAdsRanmdomBarCount();
    // A button left live in the scene would make offerFullBar return before it lights the shine,
    // so it starts dead.
    setUpbtnInteractable(false);
    showShine(false);
    if (upBtn) upBtn->onClick.addListener([this] { onUpBtn(); });
    if (adsUpBtn) adsUpBtn->onClick.addListener([this] { onAdsUpBtn(); });
    setShown(adsUpBtn.get(), false);
    if (const GameMgr* game = GameMgr::getInst(); game && lvTxt) lvTxt->setText(std::to_string(game->level));
    startRoutine("updateGold", updateGold());
    UpdateProfitText();
}

// Routines end when the bar is hidden; the redraw comes back with it.
void TopPanelUI::onEnable() {
    // The first enabling comes before start, which launches the routine itself once the buttons
    // are set up.
    if (started()) startRoutine("updateGold", updateGold());
}

// A fill cut short by hiding the bar must not freeze the button choice.
void TopPanelUI::onDisable() { adsUping = false; }

// Drawn again after each level-up, so the free offer can come at a different fill each level: a
// draw of 0.35 lets it appear once the bar is past 35 percent.
void TopPanelUI::setAdsRanmdomBarCount() { canAdsBarCount = engine::Runtime::get().random().range(0.2f, 0.5f); }

void TopPanelUI::setUpbtnInteractable(bool b) {
    if (!upBtn) return;
    upBtn->setInteractable(b);
    if (auto* label = childOf<engine::Text>(upBtn.get(), "Text"))
        label->setColor(b ? Color(kLiveRgb[0], kLiveRgb[1], kLiveRgb[2], 1) : Color(kDeadRgb, kDeadRgb, kDeadRgb, 1));
    if (auto* icon = childOf<engine::Image>(upBtn.get(), "Image")) {
        if (b)
            icon->setMaterial(nullptr);
        else
            CommonWorkFlow::ImageGrey::OnImageGrey(icon);
    }
}

void TopPanelUI::showShine(bool show) {
    if (Node* shine = upBtn ? upBtn->node().find(kShine) : nullptr) shine->setActive(show);
}

engine::Routine TopPanelUI::updateGold() {
    for (;;) {
        redraw();
        co_await engine::waitSeconds(kRedrawSeconds);
    }
}

void TopPanelUI::redraw() {
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    if (goldTxt) {
        goldTxt->setText("$" + game->getUnitSpaceString(game->gold, 5));
        // Past what the bar can hold even at its smallest size: the short form.
        if (goldTxt->overflows()) goldTxt->setText("$" + game->getUnitOnePointString(game->gold));
    }
    if (goldUnitTxt) goldUnitTxt->setText("$" + game->getUnitOnePointString(game->gold));
    const float fill = game->getUpLevelBarValue();
    if (bar) bar->setFillAmount(fill);
    if (const GameDataMgr* data = GameDataMgr::getInst(); nextGoalText && data)
        nextGoalText->setText(NextGoal::text(*game, BeltScroll::getInst(), *data));
    // Time is counted per redraw, so it stops while the bar is hidden; the amount must match the
    // wait in updateGold.
    game->addLvOnlineTime(kRedrawSeconds);
    // Only an exact 1 counts as full; a fill of 0.99 still goes to the part-bar choice. A running
    // barTween holds back that choice but not the full one.
    if (fill == 1.0f)
        offerFullBar();
    else if (!adsUping)
        offerPartBar(fill);
}

// A complete level offers the level-up button, live once the tutorial got there.
void TopPanelUI::offerFullBar() {
    GameMgr* game = GameMgr::getInst();
    setShown(adsUpBtn.get(), false);
    setShown(upBtn.get(), true);
    // An already live button means this level was handled, so the shine and the guide are set up
    // once and not ten times a second.
    if (!upBtn || upBtn->interactable() || game->guideIndex < 2) return;
    if (game->level < game->maxLevel) {
        setUpbtnInteractable(true);
        showShine(true);
    }
    GuideSeam& guide = engine::Seam<GuideSeam>::get();
    if (game->level == 1 && game->guideIndex == 2 && !guide.isGuiding()) guide.createGuide(3, &node());
}

// Past the level's random threshold at an eligible level the bar offers free
// experience; otherwise the level-up button shows dead.
void TopPanelUI::offerPartBar(float fill) {
    const GameMgr* game = GameMgr::getInst();
    if (fill > canAdsBarCount && game->canAdsUpLevel()) {
        // The caption and the hidden child image are set just when the button appears, not on
        // every redraw.
        if (adsUpBtn && !shown(adsUpBtn.get())) {
            setShown(adsUpBtn.get(), true);
            if (Node* video = adsUpBtn->node().find("Image")) video->setActive(false);
            if (auto* label = childOf<engine::Text>(adsUpBtn.get(), "Text"))
                if (const GameDataMgr* data = GameDataMgr::getInst()) label->setText(data->getLanguageTxt(kFreeExpText));
        }
        setShown(upBtn.get(), false);
        return;
    }
    setShown(upBtn.get(), true);
    if (upBtn && upBtn->interactable()) {
        setUpbtnInteractable(false);
        showShine(false);
    }
    setShown(adsUpBtn.get(), false);
}

void TopPanelUI::onUpBtn() {
    GameMgr* game = GameMgr::getInst();
    // upGradeLevel refuses by returning false, and then nothing below runs: no sound, no new
    // threshold, no event.
    if (!game || !game->upGradeLevel()) return;
    playButtonClick();
    setAdsRanmdomBarCount();
    game->resetLvOnlineTime();
    GuideSeam& guide = engine::Seam<GuideSeam>::get();
    PlatformHelper* helper = PlatformHelper::getInst();
    if (game->guideIndex == 2 && guide.isGuiding()) {
        guide.removeGuide();
        if (helper) helper->GADesignEvent("Guide_PlayerLvUp");
    }
    setUpbtnInteractable(false);
    showShine(false);
    if (lvTxt) lvTxt->setText(std::to_string(game->level));
    // The attribution SDK reads this as it stands: the word level is unquoted on purpose.
    if (helper) helper->faceBookEvent("{\"type\":level,\"level\":" + std::to_string(game->level) + "}");
    // The level has already gone up here, so the step from 1 to 2 passes Config::upLvAwardTime and
    // later ones pass 540.
    if (GameUIMgr* ui = GameUIMgr::getInst())
        ui->openTip(TipType::lvUpTip, nullptr, game->level <= 2 ? Config::upLvAwardTime : 540);
}

void TopPanelUI::onAdsUpBtn() {
    playButtonClick();
    setShown(adsUpBtn.get(), false);
    setUpbtnInteractable(false);
    setShown(upBtn.get(), true);
    startRoutine("barTween", barTween());
}

// Fills the rest of the bar in fifty quick steps; the next redraw finds it full.
engine::Routine TopPanelUI::barTween() {
    adsUping = true;
    GameMgr* game = GameMgr::getInst();
    if (!game) {
        adsUping = false;
        co_return;
    }
    // At least one per step, so a remainder below fifty still completes.
    const BigInteger gap = std::max(game->needExp / BigInteger(kBarTweenSteps), BigInteger(1));
    // If nothing else earns experience meanwhile, a needExp of 1030 gives a step of 20 and 52
    // rounds, as the division drops the remainder; a needExp of 30 gives a step of 1 and 30
    // rounds.
    for (;;) {
        co_await engine::waitSeconds(0.01);
        game = GameMgr::getInst();
        if (!game) break;
        game->addExp(-gap);
        if (game->needExp <= BigInteger(0)) break;
    }
    adsUping = false;
}

void TopPanelUI::UpdateProfitText() {
    const GameMgr* game = GameMgr::getInst();
    if (!profitText || !game) return;
    if (game->totalResetCount == 0) {
        profitText->setText("");
        return;
    }
    char text[40];
    // Fifteen significant digits hide binary rounding and trailing zeros: 5 resets print x1.1 and
    // 50 print x2.
    std::snprintf(text, sizeof text, "x%.15g", 1 + 0.02 * game->totalResetCount);
    profitText->setText(text);
}
