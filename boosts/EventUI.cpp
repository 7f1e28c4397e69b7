/*
 * Runs the cycle of random events and keeps the boosts they grant. A named timer routine waits,
 * then leaves an event kind on the belt floor; showEventBar puts up the button, and the end of its
 * bar or the tutorial's tap starts the next wait. A tap goes through addEventAward, which opens a
 * dialog whose callback grants the reward. A running boost lives in three places that must change
 * together: its record in the game's buffLst, its widget in buffLstTr and its count in effects_.
 */
#include "boosts/EventUI.h"

#include <algorithm>

#include "boosts/BloomGlow.h"
#include "boosts/BuffItem.h"
#include "boosts/EventScreensSeam.h"
#include "boosts/SpeedStreaks.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Seam.h"
#include "floor/BeltScroll.h"
#include "floor/GuideSeam.h"
#include "platform/MusicControl.h"
#include "platform/PlatformHelper.h"
#include "save/EventBuffInfo.h"

using engine::Log;

namespace {

constexpr const char* kEventTimer = "eventTime";
constexpr const char* kSuperAccelerate = "superAccelerate";
constexpr int kTutorialEventStep = 4; // the tutorial step that waits for the first event
constexpr int kEventGuideStep = 5;
constexpr float kTutorialEventWait = 15;

template <class T>
T* childOf(const engine::Node& root, const char* path) {
    engine::Node* n = root.find(path);
    return n ? n->getComponent<T>() : nullptr;
}

// Without a game this reads as step 0, before the event step, so start() leaves the timer off.
int guideIndex() {
    const GameMgr* game = GameMgr::getInst();
    return game ? game->guideIndex : 0;
}

GuideSeam& guide() { return engine::Seam<GuideSeam>::get(); }
EventScreensSeam& screens() { return engine::Seam<EventScreensSeam>::get(); }

} // namespace

void EventUI::awake() {
    inst = this;
    lookUp();
}

void EventUI::onDestroy() {
    // Only the registered panel clears the pointer, so a newer panel that has already taken over
    // in its awake stays reachable.
    if (inst.get() == this) inst = nullptr;
}

void EventUI::lookUp() {
    eventBtn = childOf<engine::Button>(node(), "eventBtn");
    if (!eventBtn) {
        Log::error("EventUI: no event button under " + node().path() + "; events cannot be offered");
        return;
    }
    // Bar and icon are children of the button, so neither is looked up without it. showEventBar
    // then shows nothing and only restarts the wait.
    eventBar = childOf<engine::Image>(eventBtn->node(), "eventBar");
    icon = childOf<engine::Image>(eventBtn->node(), "buffIcon");
    eventBtn->onClick.addListener([this] { onEventClick(); });
}

void EventUI::start() {
    if (eventBtn) eventBtn->node().setActive(false);
    if (cameraDrrect) cameraDrrect->setOn(false);
    if (radialBlurEffect) radialBlurEffect->setOn(false);
    // Until the tutorial reaches its event step, the tutorial starts the timer itself.
    const int step = guideIndex();
    if (step > kTutorialEventStep) startEventTime(static_cast<float>(gapStartEventTime));
    else if (step == kTutorialEventStep) startEventTime(kTutorialEventWait);
    restoreBuffs();
}

// ---------------------------------------------------------------- boost bar

void EventUI::restoreBuffs() {
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    // A copy: a widget may remove its record while the list is walked.
    const BuffList saved = *game->buffLst;
    // Restored boosts skip the dialog: isStart builds the widget and applies the effect at once.
    for (const auto& record : saved)
        if (record) addEventAward(record->type, record.get(), true);
    // Checked after the saved records, so a saved standing boost is not joined by a second one.
    if (!game->getEventBuffByType(gameEventType::ads))
        addEventAward(gameEventType::ads, game->createBuffByAds(kStandingSeconds), true);
}

void EventUI::createBuffItem(EventBuffInfo* info) {
    if (!eventBuffTrLst || !info) return;
    engine::Node* n = engine::Runtime::get().resources().instantiate(buffItemTr, eventBuffTrLst);
    BuffItem* item = n ? n->getComponent<BuffItem>() : nullptr;
    if (!item) {
        Log::error("EventUI: boost widget template '" + buffItemTr + "' has no BuffItem");
        return;
    }
    item->owner = this;
    item->init(info);
    buffLstTr.emplace_back(n);
    setBuffItemPos();
}

// Matches by record and not by kind, so two boosts of one kind keep separate widgets. A record
// without a widget gets a new one.
void EventUI::updateBuffItem(EventBuffInfo* info) {
    for (auto& n : buffLstTr)
        if (BuffItem* item = n ? n->getComponent<BuffItem>() : nullptr; item && item->info == info) {
            item->updateUI();
            return;
        }
    createBuffItem(info);
}

void EventUI::removeBuffItem(BuffItem* buffItem) {
    if (!buffItem) return;
    // The effect is undone first because its kind is read from the record, which removeBuff then
    // takes out of the game's list.
    if (buffItem->info) effects_.undo(buffItem->info->type);
    engine::Node* n = &buffItem->node();
    // Also drops references whose node is already gone.
    std::erase_if(buffLstTr, [n](const engine::Ref<engine::Node>& held) { return !held || held.get() == n; });
    if (GameMgr* game = GameMgr::getInst()) game->removeBuff(buffItem->info);
    // With info cleared, a second call for this widget cannot lower the effect's count again.
    buffItem->info = nullptr;
    n->destroy();
    setBuffItemPos();
}

// Stacks the widgets in list order at a fixed x: the first at y 17, the second at 238, the third
// at 459. Dead references take no slot, so a removal closes the gap.
void EventUI::setBuffItemPos() {
    float y = kBuffItemY;
    for (auto& n : buffLstTr) {
        if (!n) continue;
        if (auto* rect = n->getComponent<engine::RectTransform>()) rect->setAnchoredPosition({kBuffItemX, y});
        y += kBuffItemGap;
    }
}

// ---------------------------------------------------------------- events

void EventUI::startEventTime(float waitTime) {
    // Whole seconds only: 15.9 waits 15. The field is set before the routine starts because
    // eventTime reads its wait from there.
    waitEventTime = static_cast<int>(waitTime);
    // Stopping the old routine keeps a single wait running; otherwise two timers would each
    // produce events.
    stopRoutine(kEventTimer);
    startRoutine(kEventTimer, eventTime());
}

engine::Routine EventUI::eventTime() {
    co_await engine::waitSeconds(waitEventTime);
    GameMgr* game = GameMgr::getInst();
    // Below level 2, or during a super acceleration, no event is drawn and another full gap
    // begins, so the cycle never stops here.
    if (!game || game->level < 2 || isSupperAccelerate) {
        waitEventTime = gapEventTime;
        startRoutine(kEventTimer, eventTime());
        co_return;
    }
    // The tutorial gets a fixed kind. On both paths the routine ends with the event handed over;
    // the next wait is started from showEventBar, endEventBar or the tap.
    if (game->guideIndex == kTutorialEventStep) {
        createEvent(gameEventType::superAccelerate);
        co_return;
    }
    // The speed boost (kind 1) is never drawn.
    createEvent(static_cast<gameEventType>(engine::Runtime::get().random().rangeInt(2, 6)));
}

void EventUI::createEvent(gameEventType type) {
    BeltScroll* floor = BeltScroll::getInst();
    // One event waits on the floor at a time. A new one is dropped while another waits, so
    // curEventType keeps naming the one the player will be offered.
    if (!floor || floor->curWaitEventType != gameEventType::none) return;
    curEventType = type;
    floor->curWaitEventType = type;
}

void EventUI::showEventBar(gameEventType type) {
    // The event is given up, but the wait restarts, since no bar will run out to do it.
    if (isSupperAccelerate || !eventBtn) {
        waitEventTime = gapEventTime;
        startEventTime(static_cast<float>(gapEventTime));
        return;
    }
    if (icon) icon->setSprite(engine::Runtime::get().resources().sprite(BuffItem::iconPath(static_cast<int>(type))));
    eventBtn->node().setActive(true);
    if (eventBar) eventBar->setFillAmount(1);
    // A tween left from an earlier event would still call endEventBar and hide this button too
    // early.
    barTween_.kill();
    // The tutorial's event waits for the tap its hand asks for: gone after
    // ten seconds, it would leave the tutorial nothing to point at.
    waitsForTap_ = guideStepFive();
    if (waitsForTap_ && !guide().isGuiding()) guide().createGuide(kEventGuideStep, &eventBtn->node());
    if (eventBar && !waitsForTap_) {
        // Unscaled, so the bar takes its ten seconds whatever the game speed. The callback holds a
        // Ref because the panel may be destroyed before the bar is empty.
        barTween_ = engine::Runtime::get()
                        .tweens()
                        .fill(*eventBar, 0, kEventBarSeconds)
                        .setEase(engine::Ease::Linear)
                        .setUnscaled()
                        .onComplete([self = engine::Ref<EventUI>(this)] {
                            if (self) self->endEventBar();
                        });
    }
    // The second argument tells the two reports apart: 0 when the button is shown, 1 when it is
    // tapped.
    if (PlatformHelper* helper = PlatformHelper::getInst()) helper->GABuffEvent(static_cast<int>(curEventType), 0);
}

// Ten seconds after the bar appeared, tapped or not, the next round begins;
// after the tutorial's event, at its tap.
void EventUI::endEventBar() {
    if (guideStepFive() && guide().isGuiding()) guide().clear();
    if (eventBtn) eventBtn->node().setActive(false);
    startEventTime(static_cast<float>(gapEventTime));
}

// The step index compared here is 4, while the guide opened for it is number 5.
bool EventUI::guideStepFive() const { return guideIndex() == kTutorialEventStep; }

bool EventUI::havaNoUseBuff() { return eventBtn && eventBtn->node().activeSelf(); }

// A tap hides the button but leaves the bar's tween running, so for an ordinary event the next
// wait still starts when the bar ends: tapped after 3 seconds, it begins 7 seconds later. The
// tutorial's event has no tween, so its next wait must start here.
void EventUI::onEventClick() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
    if (eventBtn) eventBtn->node().setActive(false);
    if (waitsForTap_) {
        waitsForTap_ = false;
        startEventTime(static_cast<float>(gapEventTime));
    }
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    EventBuffInfo* record = game->createBuff(curEventType);
    addEventAward(curEventType, record, false);
    game->useBuffNum += 1;
    PlatformHelper* helper = PlatformHelper::getInst();
    if (guideStepFive() && guide().isGuiding()) {
        guide().removeGuide();
        if (helper) {
            helper->GADesignEvent("Guide_Buff");
            helper->faceBookEvent("{\"type\":trutorial,\"success\":" + std::to_string(kEventGuideStep) + "}");
        }
    }
    if (helper) {
        helper->GABuffEvent(static_cast<int>(curEventType), 1);
        helper->umengEventByName("buffClick");
    }
}

// Has two uses. With isStart it brings back a boost at launch, and the standing ads kind is
// handled only there. Otherwise it counts the event and opens its dialog, and nothing is granted
// until that dialog calls back.
void EventUI::addEventAward(gameEventType type, EventBuffInfo* info, bool isStart) {
    if (isStart) {
        if (!info) return;
        switch (type) {
        case gameEventType::virusAccelerate:
        case gameEventType::productivityAccelerate:
        case gameEventType::mysteriousGift:
        case gameEventType::ads:
            createBuffItem(info);
            effects_.apply(type);
            break;
        default: Log::warn("EventUI: a saved boost of kind " + std::to_string(static_cast<int>(type)) + " is ignored");
        }
        return;
    }
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    game->addBuffNum(type);
    switch (type) {
    case gameEventType::virusAccelerate:
    case gameEventType::productivityAccelerate:
    case gameEventType::mysteriousGift: {
        // The record waits outside the saved list until the video is watched:
        // declining, or leaving the game, grants nothing.
        auto held = std::find_if(game->buffLst->begin(), game->buffLst->end(),
                                 [info](const auto& r) { return r.get() == info; });
        if (held == game->buffLst->end()) return;
        // Taken before the erase, which ends the list's own hold on the record and makes the
        // iterator invalid.
        offered_ = *held;
        game->buffLst->erase(held);
        // For these three kinds the dialog's number is one below the event's: kind 3 opens tip 2.
        screens().OpenUITipPanel(static_cast<TipType>(static_cast<int>(type) - 1),
                                [self = engine::Ref<EventUI>(this), record = offered_] {
                                    if (self) self->grantBuff(record);
                                });
        break;
    }
    case gameEventType::superAccelerate:
        // No record is kept for this kind; the duration is read when the callback runs.
        screens().OpenUITipPanel(TipType::superAccelerate, [self = engine::Ref<EventUI>(this)] {
            if (self) self->setSuperAccelerate(static_cast<float>(Config::superAccelerate_time));
        });
        break;
    case gameEventType::mysteriousStatue: screens().openStatueTip(Config::mysteriousStatue_awardTime); break;
    default: break;
    }
}

void EventUI::grantBuff(const std::shared_ptr<EventBuffInfo>& record) {
    GameMgr* game = GameMgr::getInst();
    if (!game || !record) return;
    // Cleared only if it is still this record, so a later offer keeps its own.
    if (offered_ == record) offered_.reset();
    // The record rejoins the saved list before its widget and effect are made, the state
    // removeBuffItem later takes apart.
    game->buffLst->push_back(record);
    createBuffItem(record.get());
    effects_.apply(record->type);
}

// ---------------------------------------------------------------- super acceleration

void EventUI::setSuperAccelerate(float supperTime) {
    if (cameraDrrect) cameraDrrect->setOn(true);
    if (radialBlurEffect) radialBlurEffect->setOn(true);
    // While this is set, eventTime and showEventBar hold new events back.
    isSupperAccelerate = true;
    BuffEffects::startSuperAccelerate();
    // A second start replaces the pending end, so the time begins anew and is not added: with 10
    // seconds left, a new 30 gives 30, not 40.
    stopRoutine(kSuperAccelerate);
    startRoutine(kSuperAccelerate, superAccelerateEnd(supperTime));
}

engine::Routine EventUI::superAccelerateEnd(float seconds) {
    co_await engine::waitSeconds(seconds);
    if (cameraDrrect) cameraDrrect->setOn(false);
    if (radialBlurEffect) radialBlurEffect->setOn(false);
    isSupperAccelerate = false;
    BuffEffects::endSuperAccelerate();
    // Must follow endSuperAccelerate, which is static and knows nothing of the running boosts; the
    // other way round their settings would be overwritten.
    effects_.reapplySettings();
    const GameMgr* game = GameMgr::getInst();
    // Prompts at 3, 6, 9 and so on. Zero is excluded first because it also divides evenly.
    if (game && game->superAccelerateNum > 0 && game->superAccelerateNum % kRatingEvery == 0)
        screens().autoOpenEvaluateUI();
}
