/*
 * Runs the panel of one production line through three states picked in initUI: locked, offered for
 * unlock, or working. initUI stores the line's info and engine, and the click handlers and the
 * gauge do their work on those, so it has to come first. While the line works, update turns the
 * held button into a needle angle, the angle into energy and the energy into a grade, which goes
 * to the engine, its two belts and the floor's production scale. Videos and the reset dialog
 * finish later, in callbacks that hold a Ref to the panel and test it before use.
 */
#include "floor/EngineUI.h"

#include <cmath>

#include "platform/AdsGateway.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/time/TimerManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "floor/BeltEngine.h"
#include "floor/BeltScroll.h"
#include "floor/BeltUnLockUI.h"
#include "floor/Engine.h"
#include "floor/EventScreenSeam.h"
#include "floor/OneUpUI.h"
#include "floor/PanelLook.h"
#include "floor/RebirthDialogSeam.h"
#include "floor/ResetDialogSeam.h"
#include "floor/ScreenManagerSeam.h"
#include "platform/ButtonClick.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKSupervisor.h"
#include "save/EngineInfo.h"

namespace {
constexpr int kAdsUpText = 44;
constexpr int kResetText = 47;
// Lines 1 and 2 are cheap enough that a free upgrade would skip the game's
// opening; once a third line works they take videos like the others.
constexpr int kOpeningLines = 2;
constexpr int kGuideText = 2004;
constexpr int kLevelTagText = 1000; // "LV", before the opening level
constexpr int kGroupTitle = 2000; // + the axis: profit, production, belt speed
constexpr int kAdPlaceUpgrade = 1000;
constexpr int kAdPlaceBooster = 0;
constexpr float kMarkerPress = 10; // the booster's ad marker sinks while pressed
constexpr float kLockShiftX = 0.5f;

void designEvent(const std::string& name) {
    if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent(name);
}

// Gives null both when the path finds no node and when the node lacks the component, so callers
// test one pointer for either case.
template <class T>
T* child(engine::Node& root, const char* path) {
    engine::Node* n = root.find(path);
    return n ? n->getComponent<T>() : nullptr;
}

// Moves a widget within its parent, by its anchored position when it has one.
void nudge(engine::Node* n, float dy) {
    if (!n) return;
    if (auto* rect = n->getComponent<engine::RectTransform>()) {
        rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vec2{0, dy});
        return;
    }
    const engine::Vec3 at = n->localPosition();
    n->setLocalPosition({at.x, at.y + dy, at.z});
}

// A null sprite from the screen manager leaves the current picture in place. The booster uses
// index 0 while pressed and 1 once released.
void setSprite(engine::Image* image, std::size_t index) {
    if (!image) return;
    if (auto sprite = engine::Seam<ScreenManagerSeam>::get().getBoosterSprite(index)) image->setSprite(sprite);
}
} // namespace

void EngineUI::awake() {
    // The lambda holds a bare this, so the handle is kept for onDestroy to remove the listener
    // before the panel is gone.
    if (GameMgr* gm = GameMgr::getInst())
        languageHandle_ = gm->languageEvent.add([this](const std::string& s) { UpdateText(s); });
}

// Templates set their fields after adding the panel, so the children are found on first use.
void EngineUI::lookUp() {
    // Both start and initUI call this, in whichever order they come. Without the flag the second
    // call would add the listeners again, and one click would run its handler twice.
    if (lookedUp_) return;
    lookedUp_ = true;
    engine::Node& root = node();
    if (resetButton) {
        resetButtonImage = child<engine::Image>(resetButton->node(), "icon");
        resetButtonText = child<engine::Text>(resetButton->node(), "Text");
        resetButton->onClick.addListener([this] { onResetClick(); });
    }
    if (rebirthButton) rebirthButton->onClick.addListener([this] { onRebirthClick(); });
    boosterObj = root.find("Booster");
    needleTransform = root.find("Booster/Schedule/Needle");
    energyImage = child<engine::Image>(root, "Booster/Energy/Image");
    boosterImage = child<engine::Image>(root, "Booster/BoosterButton/Icon");
    boosterAdsImage = root.find("Booster/BoosterButton/Image");
    guideObj = root.find("Booster/Guide");
    if (guideObj) {
        fingerAnimation = child<engine::Animator>(*guideObj, "Finger");
        guideText = child<engine::Text>(*guideObj, "Descript");
        guideObj->setActive(false);
    }
    if (auto* booster = child<engine::Button>(root, "Booster/BoosterButton")) {
        booster->onPointerDown.addListener([this] { OnBoosterButtonDown(); });
        booster->onPointerUp.addListener([this] { OnBoosterButtonUp(); });
    }
}

void EngineUI::start() {
    lookUp();
    UpdateText();
}

void EngineUI::onDestroy() {
    if (GameMgr* gm = GameMgr::getInst(); gm && languageHandle_) gm->languageEvent.remove(languageHandle_);
    languageHandle_ = 0;
}

// Takes the Ref by reference so that the field itself is cleared. A null field then means that no
// such layout exists, which initUI relies on when it decides whether to build a lock.
void EngineUI::destroyLayout(engine::Ref<engine::Node>& tr) {
    if (tr) tr->destroy();
    tr = nullptr;
}

// May run again for the same line, for example once it can be unlocked or has been. Each branch
// therefore removes or hides what the other states left behind. A null info or a missing game
// state ends in the locked layout.
void EngineUI::initUI(EngineInfo* lineInfo, int lineOpenLv, Engine* line) {
    lookUp();
    info = lineInfo;
    openLv = lineOpenLv;
    engine = line;
    GameMgr* gm = GameMgr::getInst();
    engine::Resources& res = engine::Runtime::get().resources();
    const bool mayUnlock = info && gm && gm->isCanUnlockEngine(info->id);
    if (mayUnlock && info->isUnlocked()) {
        destroyLayout(canlockTr);
        destroyLayout(lockTr);
        if (upBtnTr) upBtnTr->setActive(true);
        // Bound once for the panel's lifetime. A repeated initUI would otherwise stack listeners,
        // and one click would ask for several videos.
        if (adsUpBtn && !adsBound_) {
            adsBound_ = true;
            adsUpBtn->onClick.addListener([this] { onAdsUpClick(); });
        }
        if (earnUI) earnUI->initUI(info->id, info->earnLv, BeltUpType::earn, this);
        if (productivityUI) productivityUI->initUI(info->id, info->productivityLv, BeltUpType::productivity, this);
        if (beltUI) beltUI->initUI(info->id, info->beltLv, BeltUpType::beltSpeed, this);
        updateAdsBtn();
        UpdateResetLevelSprite();
        UpdateResetButtonState();
        UpdateRebirthButtonState();
        if (info->id == 1) {
            info->isUnlockBoosterButton = true; // the first line's booster is free
            if (gm->maxUnlockEngineID > 1) gm->markOldPlayer();
            if (gm->isNewPlayer) InitGuide();
        }
        if (boosterAdsImage) boosterAdsImage->setActive(!info->isUnlockBoosterButton);
        if (boosterObj) boosterObj->setActive(true);
        return;
    }
    if (upBtnTr) upBtnTr->setActive(false);
    if (boosterObj) boosterObj->setActive(false);
    if (mayUnlock) {
        destroyLayout(lockTr);
        destroyLayout(canlockTr); // a fresh offer each time the line is offered again
        engine::Node* offer = res.instantiate(canLockPre, &node(), false);
        if (auto* unlock = offer ? offer->getComponent<BeltUnLockUI>() : nullptr) unlock->init(info->id, info, engine, openLv);
        canlockTr = offer;
        return;
    }
    // An existing lock is kept untouched, so its text still shows the openLv of the call that
    // built it, and the sideways shift below is applied just once.
    if (lockTr) return;
    engine::Node* lock = res.instantiate(lockPre, &node(), false);
    if (!lock) return;
    const GameDataMgr* data = GameDataMgr::getInst();
    if (auto* t = child<engine::Text>(*lock, "Text"); t && data)
        t->setText(data->getLanguageTxt(kLevelTagText) + " " + std::to_string(openLv));
    const engine::Vec3 at = lock->position();
    lock->setPosition({at.x + kLockShiftX, at.y, at.z});
    lockTr = lock;
}

// Refreshes the numbers from info and engine without changing the panel's state. Going from locked
// to offered or working takes another initUI.
void EngineUI::updateUI() {
    if (!info || !info->isUnlocked() || !engine) return;
    if (earnUI) earnUI->updateUI(info->earnLv, "");
    if (productivityUI) productivityUI->updateUI(info->productivityLv, std::to_string(engine->productivity));
    if (beltUI) beltUI->updateUI(info->beltLv, "");
    updateAdsBtn();
    UpdateResetButtonState();
    UpdateRebirthButtonState();
}

bool EngineUI::allMax() const { return info && GameMgr::isFullyUpgraded(*info); }

// The reset badge decides the slot: buttonPos2 while it is active, buttonPos1 otherwise. It is
// read at the moment of the call, so a button moves only when it is placed again.
void EngineUI::placeExtraButton(engine::Button* button) {
    auto* rect = button->node().getComponent<engine::RectTransform>();
    const bool badge = resetLevelImage && resetLevelImage->node().activeSelf();
    if (rect) rect->setAnchoredPosition(badge ? buttonPos2 : buttonPos1);
    // The reset can be paid with gold too; the others need a video ready.
    const bool live = button == resetButton || AdsGateway::get().HasVideoADS();
    PanelLook::setLive(button, live, PanelLook::kAdsText, PanelLook::kGreyText);
}

bool EngineUI::inOpening() const {
    const GameMgr* gm = GameMgr::getInst();
    return info && info->id <= kOpeningLines && (!gm || gm->maxUnlockEngineID <= kOpeningLines);
}

// Hidden when nothing is left to upgrade or during the opening. Otherwise the button is shown, and
// merely greyed while no video is ready.
void EngineUI::updateAdsBtn() {
    if (!adsUpBtn || !info) return;
    const bool hidden = allMax() || inOpening();
    adsUpBtn->node().setActive(!hidden);
    if (!hidden) placeExtraButton(adsUpBtn);
}

// Shown exactly when it can be taken; greyed while no video is ready to pay for it.
void EngineUI::showIfOffered(engine::Button* button, bool offered) {
    if (!button) return;
    button->node().setActive(offered);
    if (offered) placeExtraButton(button);
}

bool EngineUI::canReset() const {
    const GameMgr* gm = GameMgr::getInst();
    return info && gm && gm->canResetEngine(info->id);
}

bool EngineUI::canRebirth() const {
    const GameMgr* gm = GameMgr::getInst();
    return info && gm && gm->canRebirthEngine(info->id);
}

void EngineUI::UpdateResetButtonState() { showIfOffered(resetButton, canReset()); }

void EngineUI::UpdateRebirthButtonState() { showIfOffered(rebirthButton, canRebirth()); }

void EngineUI::UpdateResetLevelSprite() {
    if (!resetLevelImage || !info) return;
    resetLevelImage->node().setActive(info->resetCount > 0);
    // The first reset uses sprite 0, so a count of 3 gives index 2. The max keeps a count of 0
    // from becoming -1 and then a huge unsigned index.
    const std::size_t index = static_cast<std::size_t>(std::max(info->resetCount - 1, 0));
    if (info->resetCount > 0)
        if (auto sprite = engine::Seam<ScreenManagerSeam>::get().getResetLevelSprite(index)) resetLevelImage->setSprite(sprite);
}

// The argument is ignored: the texts are read again from the game data. That lets start call it
// without one and the language event pass its string.
void EngineUI::UpdateText(const std::string&) {
    const GameDataMgr* data = GameDataMgr::getInst();
    if (!data) return;
    if (adsUpBtn) data->setLanguageTxt(child<engine::Text>(adsUpBtn->node(), "Text"), kAdsUpText);
    data->setLanguageTxt(resetText, kResetText);
    data->setLanguageTxt(guideText, kGuideText);
    for (OneUpUI* group : {earnUI, productivityUI, beltUI})
        if (group) data->setLanguageTxt(child<engine::Text>(group->node(), "title"), kGroupTitle + static_cast<int>(group->type));
}

void EngineUI::onAdsUpClick() {
    // Logged before the video check, so clicks made while no video is ready are counted too.
    designEvent("LineLvUp_Click");
    AdsGateway& ads = AdsGateway::get();
    if (!ads.HasVideoADS()) return;
    playButtonClick();
    // The panel may be destroyed before the video ends, so the callback holds a Ref and tests it.
    // One video upgrades all three groups.
    ads.ShowADS(2, kAdPlaceUpgrade, [self = engine::Ref<EngineUI>(this)] {
        if (!self) return;
        for (OneUpUI* group : {self->earnUI, self->productivityUI, self->beltUI})
            if (group) group->upGradeByAds();
        if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GADesignEvent("LineLvUp_Ads", 2);
    });
}

void EngineUI::onResetClick() {
    playButtonClick();
    // Asked again on the click, since the line's state may have changed after the button was last
    // refreshed.
    if (!canReset()) return;
    // Numbers the reset being asked for, not those already done: with resetCount 0 the event is
    // "Reset1_Click".
    designEvent("Reset" + std::to_string(info->resetCount + 1) + "_Click");
    // Runs once the player has paid for the reset, with a video or with gold.
    engine::Seam<ResetDialogSeam>::get().openResetPanel(info, [self = engine::Ref<EngineUI>(this)] {
        if (!self || !self->info) return;
        // The reset comes first because the badge below is drawn from info's resetCount and has to
        // see the state after it.
        if (GameMgr* gm = GameMgr::getInst()) gm->ResetEngine(self->info->id);
        self->UpdateResetLevelSprite();
        engine::Seam<ScreenManagerSeam>::get().UpdateProfitText();
    });
}

void EngineUI::onRebirthClick() {
    if (!canRebirth()) return;
    playButtonClick();
    engine::Seam<RebirthDialogSeam>::get().openRebirthPanel(info);
}

// --- booster

void EngineUI::OnBoosterButtonDown() {
    playButtonClick();
    // Comes before the unlock test, so a press moves the guide on whatever the booster's own state
    // is.
    if (isGuiding) ClickGuide();
    setSprite(boosterImage, 0);
    if (!info) return;
    const std::string line = std::to_string(info->id);
    if (info->isUnlockBoosterButton) {
        isPress = true;
        SDKSupervisor::GADesignEvent_NoKey("ButtonSpeed" + line + "_Click"); // counted during the tutorial too
        return;
    }
    // The sunk marker is remembered in markerDown_ rather than worked out from the unlock flag,
    // because the video's callback may set that flag before the button is released.
    nudge(boosterAdsImage, -kMarkerPress);
    markerDown_ = true;
    SDKSupervisor::GADesignEvent_NoKey("ButtonSpeed" + line + "_ADsClick");
    AdsGateway& ads = AdsGateway::get();
    if (!ads.HasVideoADS()) return;
    ads.ShowADS(2, kAdPlaceBooster, [self = engine::Ref<EngineUI>(this)] {
        if (!self || !self->info) return;
        if (self->boosterAdsImage) self->boosterAdsImage->setActive(false);
        // Unlocks the booster but leaves isPress alone, so the player has to press again to move
        // the needle.
        self->info->isUnlockBoosterButton = true;
    });
}

void EngineUI::OnBoosterButtonUp() {
    if (markerDown_) nudge(boosterAdsImage, kMarkerPress);
    markerDown_ = false;
    setSprite(boosterImage, 1);
    isPress = false;
}

// fmod keeps the sign, so a negative rotation is lifted by a full turn: -20 reads as 340. The
// range tests below rely on this, as the needle leaves 0 downwards when pressed. Without a needle
// the answer is 0.
float EngineUI::needleAngle() const {
    if (!needleTransform) return 0;
    const float a = std::fmod(needleTransform->localRotation(), 360.0f);
    return a < 0 ? a + 360 : a;
}

void EngineUI::setNeedle(float degrees) {
    if (needleTransform) needleTransform->setLocalRotation(degrees);
}

// Released, the needle swings back up to rest.
void EngineUI::swingBack(float dt) {
    float a = needleAngle();
    // With the default 225, an angle between 195 and 225 is an overshoot of the stop and is pulled
    // back to it. Otherwise the next test would fail and the needle would stay stuck.
    if (maxRotate - 30 < a && a < maxRotate) a = maxRotate;
    // needleRotateSpeed is negative, so subtracting it raises the angle. At -20 the needle returns
    // at 16 degrees per second, a little slower than it went down.
    if (std::trunc(a) >= maxRotate) setNeedle(a - needleRotateSpeed * 0.8f * dt);
    // Reads the raw rotation, not needleAngle, so that a value just past 360 is still seen as past
    // the end and set to exactly 0. The press test in update needs that exact 0 to start the
    // needle.
    a = needleTransform ? needleTransform->localRotation() : 0;
    if (a < 0 || a >= 359) setNeedle(0);
}

// Each frame moves the needle first, then charges or drains the bar by the new angle, then applies
// the grade. Nothing moves until the booster is unlocked.
void EngineUI::update() {
    if (!info || !info->isUnlockBoosterButton || !needleTransform) return;
    const float dt = engine::Runtime::get().time().deltaTime();
    // Once full, the bar ignores the button until it has drained: the needle swings back and no
    // grade is worked out. At 0.1 per second that takes about ten seconds.
    if (isLossEnergyByFull) {
        LossEnergyByFull();
        return;
    }
    if (isPress) {
        const float a = needleAngle();
        // From 0 the angle goes below zero and reads as just under 360, then falls towards 225. At
        // 20 degrees per second it enters the charging range at 340 after one second and leaves it
        // at 245 some 4.75 seconds later, so holding on for too long drains the bar again.
        if (a == 0 || a > maxRotate) setNeedle(a + needleRotateSpeed * dt);
        const float b = needleAngle();
        if (maxRotate - 30 < b && b < maxRotate) setNeedle(maxRotate); // a held needle stops here
    } else {
        swingBack(dt);
    }
    const float a = needleAngle();
    if (minRange_GetEnergy <= a && a <= maxRange_GetEnergy) {
        currentEnergy += dt * getEnergySpeed;
        if (currentEnergy > 1) {
            // Clamped to 1 so that ReturnEnergyMulti below still gives grade 5 in this frame. From
            // the next frame on the draining branch skips it, and that grade stays in force.
            currentEnergy = 1;
            isLossEnergyByFull = true;
        }
    } else {
        currentEnergy = std::max(currentEnergy - dt * lossEnergySpeed, 0.0f);
    }
    ReturnEnergyMulti();
}

void EngineUI::LossEnergyByFull() {
    swingBack(engine::Runtime::get().time().deltaTime());
    currentEnergy -= engine::Runtime::get().time().deltaTime() * lossEnergySpeed;
    if (currentEnergy < 0) {
        currentEnergy = 0;
        // The old grade ends on the next frame, when update goes through ReturnEnergyMulti again
        // with a nearly empty bar.
        isLossEnergyByFull = false;
    }
    // The grade stays as it was: a full bar keeps its boost while it drains.
    // A super acceleration shows the bar full, so its fill is left to that.
    if (energyImage && !superAccelerating()) energyImage->setFillAmount(std::max(currentEnergy, 0.0f));
}

bool EngineUI::superAccelerating() {
    return engine::Seam<EventScreenSeam>::get().isSuperAccelerating();
}

// The grade indexes kProfitByGrade and must lie in 0 to 5. Grade 3 gives a profit value of 180 and
// a factor of 6 for production and belt speed; grade 0 puts back 100 and 1.
void EngineUI::applyGrade(int grade) {
    if (!engine || !info) return;
    BeltScroll* floor = BeltScroll::getInst();
    const float factor = grade >= 1 ? 2.0f * static_cast<float>(grade) : 1.0f;
    engine->boosterMulti = kProfitByGrade[grade];
    if (grade >= 1 && floor) floor->SetProductivityScaleByBooster(factor, info->id);
    if (engine->beltOut) engine->beltOut->SetEnergyVelocity(factor);
    if (engine->beltIn) engine->beltIn->SetEnergyVelocity(factor);
    if (grade == 0 && floor) floor->SetProductivityScaleByBooster(1, info->id);
}

void EngineUI::ReturnEnergyMulti() {
    if (superAccelerating()) {
        if (engine) {
            engine->boosterMulti = 100;
            if (engine->beltOut) engine->beltOut->SetEnergyVelocity(1);
            if (engine->beltIn) engine->beltIn->SetEnergyVelocity(1);
        }
        // Differs from grade 0 on purpose: when the super acceleration has ended and the bar is
        // empty, the comparison below sees a change and applyGrade(0) sends the normal factors
        // again.
        currentGradeEnergy = 1;
        // The isActive test keeps one tween running instead of starting another on each pass while
        // the bar is still filling.
        if (energyImage && energyImage->fillAmount() < 1 && !fillTween_.isActive())
            fillTween_ = engine::Runtime::get().tweens().fill(*energyImage, 1, 0.3f);
        // Sends the following frames through LossEnergyByFull, which leaves the bar's fill alone
        // while the super acceleration lasts. Once the energy has run out, control returns here
        // and the state is checked anew.
        isLossEnergyByFull = true;
        return;
    }
    // Each fifth of the bar is one grade, rounded down: 0.5 gives grade 2, so profit 160 and
    // factor 4. Grade 5 needs a full bar.
    const int grade = currentEnergy >= 1 ? 5 : static_cast<int>(currentEnergy / 0.2f);
    // The factors are sent only when the grade changes, not on each frame; the bar's fill below
    // still follows the energy.
    if (static_cast<float>(grade) != currentGradeEnergy) {
        currentGradeEnergy = static_cast<float>(grade);
        applyGrade(grade);
    }
    if (energyImage) energyImage->setFillAmount(currentEnergy);
}

// --- booster guide (first player only)

void EngineUI::endGuide() {
    checkGuideIDisposable.cancel();
    if (guideObj) guideObj->setActive(false);
}

void EngineUI::InitGuide() {
    // initUI can start the guide again, so an earlier timer is cancelled before the field is
    // overwritten.
    checkGuideIDisposable.cancel();
    checkGuideIDisposable = engine::Runtime::get().timers().every(this, 1, [this] {
        GameMgr* gm = GameMgr::getInst();
        if (!gm) return;
        // A second line already works, so the guide is over. Setting isClickGuiding as well makes
        // a later ClickGuide return at once.
        if (gm->maxUnlockEngineID > 1) {
            gm->markOldPlayer();
            isGuiding = false;
            isClickGuiding = true;
            endGuide();
            return;
        }
        // Waits for guideIndex to reach 2. isGuiding then keeps later ticks from restarting the
        // finger, while the timer runs on to notice a second line.
        if (!isGuiding && gm->guideIndex == 2) {
            gm->markOldPlayer();
            isGuiding = true;
            if (guideObj) guideObj->setActive(true);
            if (guideText) guideText->node().setActive(true);
            if (fingerAnimation) {
                fingerAnimation->node().setActive(true);
                fingerAnimation->play("Finger");
            }
        }
    });
}

void EngineUI::ClickGuide() {
    // Only the first press counts. endGuide leaves isGuiding set, so later presses still come here
    // and would otherwise start the two timers again.
    if (isClickGuiding) return;
    isClickGuiding = true;
    engine::TimerManager& timers = engine::Runtime::get().timers();
    timers.after(this, 3, [this] {
        if (fingerAnimation) fingerAnimation->play("Finger1");
    });
    timers.after(this, 6, [this] { endGuide(); });
}
