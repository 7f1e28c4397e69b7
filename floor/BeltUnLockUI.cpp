/*
 * Runs the offer shown on a line that is not open yet, switching between a level unlock and a
 * video unlock as the player's level moves. init binds the save record and the click handlers;
 * until then updateUI returns at once, so the refresh loop may start first. Twice a second the
 * loop reads the level and the video supply again and sets the buttons to match. Both click paths
 * end in unlockLine, which marks the record and then has the floor rebuild the line, and that
 * destroys this object.
 */
#include "floor/BeltUnLockUI.h"

#include "platform/AdsGateway.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "core/RatingPromptSeam.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "floor/BeltScroll.h"
#include "floor/EventScreenSeam.h"
#include "floor/GuideSeam.h"
#include "floor/PanelLook.h"
#include "platform/ButtonClick.h"
#include "platform/PlatformHelper.h"
#include "save/EngineInfo.h"

namespace {
constexpr int kUnlockAtText = 1;
constexpr int kCantWaitText = 40;
constexpr int kVideoUnlockText = 41;
constexpr int kAdPlace = 1000;
constexpr float kRefreshSeconds = 0.5f;

engine::Image* imageAt(engine::Node& root, const char* path) {
    engine::Node* n = root.find(path);
    return n ? n->getComponent<engine::Image>() : nullptr;
}

void show(engine::Node& root, const char* path, bool on) {
    if (engine::Node* n = root.find(path)) n->setActive(on);
}

// The analytics dashboards count lines that took a long way to reach.
bool milestone(int id) { return id == 6 || id == 12 || id == 20; }
bool ratingLine(int id) { return id == 5 || id == 12; }
} // namespace

void BeltUnLockUI::awake() {
    if (engine::Node* n = node().find("adsBtn")) adsBtn = n->getComponent<engine::Button>();
    if (engine::Node* n = node().find("moneyBtn")) moneyLockBtn = n->getComponent<engine::Button>();
    if (GameMgr* gm = GameMgr::getInst())
        languageHandle_ = gm->languageEvent.add([this](const std::string& s) { switchLanguage(s); });
}

// The listener captures this, so it must be removed before the object goes. A handle of 0 means
// none was registered.
void BeltUnLockUI::onDestroy() {
    if (GameMgr* gm = GameMgr::getInst(); gm && languageHandle_) gm->languageEvent.remove(languageHandle_);
    languageHandle_ = 0;
}

// Stopping first keeps a second enable from leaving two refresh loops running.
void BeltUnLockUI::onEnable() {
    stopRoutine("refresh");
    startRoutine("refresh", refresh());
}

engine::Routine BeltUnLockUI::refresh() {
    for (;;) {
        updateUI();
        co_await engine::waitSeconds(kRefreshSeconds);
    }
}

// Call once per instance, because a second call would add the click listeners again. The id and
// opening level are stored before switchLanguage, which writes the opening level into the button
// text.
void BeltUnLockUI::init(int id, EngineInfo* lineInfo, Engine*, int lineOpenLv) {
    beltId = id;
    info = lineInfo;
    openLv = lineOpenLv;
    if (moneyLockBtn) moneyLockBtn->onClick.addListener([this] { onMoneyClick(); });
    switchLanguage();
    if (adsBtn) {
        if (engine::Node* t = adsBtn->node().find("Text")) adsTxt = t->getComponent<engine::Text>();
        adsBtn->onClick.addListener([this] { onAdsClick(); });
    }
    // Both buttons start dead and updateUI wakes the one that applies; without a GameMgr both stay
    // dead.
    adsBtnInteractable(false);
    moneyLockBtnInteractable(false);
    updateUI();
}

// The argument is ignored: the texts are read again from GameDataMgr, so init can call this with
// no language at hand.
void BeltUnLockUI::switchLanguage(const std::string&) {
    const GameDataMgr* data = GameDataMgr::getInst();
    if (!data) return;
    auto setText = [this](const char* path, const std::string& s) {
        if (engine::Node* n = node().find(path))
            if (auto* t = n->getComponent<engine::Text>()) t->setText(s);
    };
    setText("moneyBtn/Text", data->getLanguageTxt(kUnlockAtText) + " " + std::to_string(openLv));
    setText("unlock1", data->getLanguageTxt(kCantWaitText));
    setText("unlock2", data->getLanguageTxt(kVideoUnlockText));
}

void BeltUnLockUI::moneyLockBtnInteractable(bool on) {
    if (!moneyLockBtn) return;
    PanelLook::setLive(moneyLockBtn, on, engine::Color::white(), PanelLook::kGreyText);
    PanelLook::setGrey(moneyLockBtn->node().getComponent<engine::Image>(), !on);
}

void BeltUnLockUI::adsBtnInteractable(bool on) {
    if (!adsBtn) return;
    PanelLook::setLive(adsBtn, on, engine::Color::white(), PanelLook::kUnlockGreyText);
    PanelLook::setGrey(imageAt(adsBtn->node(), "adsIcon"), !on);
    PanelLook::setGrey(adsBtn->node().getComponent<engine::Image>(), !on);
}

// The ad button's active flag doubles as the record of whether the captions are up; updateUI reads
// it to decide if they must come back.
void BeltUnLockUI::setCaptions(bool shown) {
    if (adsBtn) adsBtn->node().setActive(shown);
    show(node(), "unlock1", shown);
    show(node(), "unlock2", shown);
}

void BeltUnLockUI::updateUI() {
    GameMgr* gm = GameMgr::getInst();
    if (!gm || !info) return;
    if (gm->level >= openLv) {
        GuideSeam& guide = engine::Seam<GuideSeam>::get();
        // The isGuiding test keeps the twice-a-second refresh from creating a guide while one is
        // already running.
        if (beltId == 2 && !guide.isGuiding())
            if (engine::Node* up = node().parent(); up && up->parent()) guide.createGuide(4, up->parent());
        moneyLockBtnInteractable(true);
        adsBtnInteractable(false);
        setCaptions(false);
        return;
    }
    moneyLockBtnInteractable(false);
    if (beltId == 2) setCaptions(false);
    else if (adsBtn && !adsBtn->node().activeSelf()) setCaptions(true);
    adsBtnInteractable(AdsGateway::get().HasVideoADS());
    // With opening level 10 and no video watched yet, a player at level 9 reads 0/1 and one at
    // level 8 reads 0/2.
    needAdsNum = gm->level == openLv - 1 ? 1 : 2;
    if (adsTxt) adsTxt->setText(std::to_string(info->unlockAdsNum) + "/" + std::to_string(needAdsNum));
}

void BeltUnLockUI::unlockLine(EngineInfo* info, int beltId, int openLv, bool byLevel) {
    // The state is set before the floor is called, because the line's panel picks its layout from
    // isUnlocked when it is initialised again.
    info->state = EngineInfo::kUnlocked;
    PlatformHelper* helper = PlatformHelper::getInst();
    if (helper) {
        helper->umengLevel(1, beltId - 1);
        helper->umengLevel(2, beltId);
    }
    // The floor re-initialises the line as working, which destroys the offer.
    const int id = beltId;
    const int lv = openLv;
    // A level unlock leaves the rating prompt to onMoneyClick, which first has to see whether the
    // guide is ending. A video unlock has no such step and asks for the prompt below.
    if (byLevel) {
        if (milestone(id) && helper) helper->faceBookEvent("{\"type\":unlock,\"line\":" + std::to_string(id) + "}");
        if (BeltScroll* floor = BeltScroll::getInst()) floor->unlockEngine(id, lv);
        return;
    }
    if (BeltScroll* floor = BeltScroll::getInst()) floor->unlockEngine(id, lv);
    if (milestone(id) && helper) helper->faceBookEvent("{\"type\":unlock,\"line\":" + std::to_string(id) + "}");
    if (ratingLine(id)) engine::Seam<RatingPromptSeam>::get().autoOpenEvaluateUI();
}

void BeltUnLockUI::onMoneyClick() {
    playButtonClick();
    GameMgr* gm = GameMgr::getInst();
    // The level is tested again here, so the unlock does not rest on the button's look alone.
    if (!gm || !info || gm->level < openLv) return;
    RatingPromptSeam& rating = engine::Seam<RatingPromptSeam>::get();
    // This goes by the opening level, while ratingLine goes by the line id; the two fives are
    // different things.
    if (openLv == 5) rating.createEvaluate();
    // Copied because the members may not be read after unlockLine; the code below uses locals
    // alone.
    const int id = beltId;
    unlockLine(info, id, openLv, true); // this offer is gone once the line unlocks
    GuideSeam& guide = engine::Seam<GuideSeam>::get();
    if (id == 2 && gm->guideIndex == 3 && guide.isGuiding()) {
        guide.removeGuide();
        engine::Seam<EventScreenSeam>::get().startEventTime(15);
        if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent("Guide_Unlock");
    } else if (ratingLine(id)) {
        rating.autoOpenEvaluateUI();
    }
}

void BeltUnLockUI::onAdsClick() {
    playButtonClick();
    if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent("LineUnlock_Click");
    AdsGateway& ads = AdsGateway::get();
    if (!ads.HasVideoADS()) return;
    // The callback gets the record and plain copies rather than this, since the offer can be
    // destroyed while the video plays.
    EngineInfo* lineInfo = info;
    const int id = beltId;
    const int lv = openLv;
    ads.ShowADS(2, kAdPlace, [lineInfo, id, lv] {
        GameMgr* gm = GameMgr::getInst();
        if (!gm || !lineInfo) return;
        // The count lives in the record, so a video counts even if this offer went away meanwhile.
        ++lineInfo->unlockAdsNum;
        // The isUnlocked test keeps a line that was opened by level during the video from being
        // unlocked twice. The level is read when the video ends, so one gained meanwhile lowers
        // the count needed.
        if (!lineInfo->isUnlocked() && lineInfo->unlockAdsNum >= lv - gm->level) unlockLine(lineInfo, id, lv, false);
        if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent("LineUnlock_Ads", 2);
    });
}

std::string BeltUnLockUI::unlockNeedGold() {
    if (beltId == 2) unlockGoldNum = 200;
    else if (beltId == 3) unlockGoldNum = 45000;
    else if (beltId == 4) unlockGoldNum = 800000;
    else unlockGoldNum = BigInteger(1032) * BigInteger(10).pow(beltId - 1);
    GameMgr* gm = GameMgr::getInst();
    return gm ? gm->getUnitOnePointString(unlockGoldNum) : std::string();
}
