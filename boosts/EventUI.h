#pragma once
#include <memory>
#include <string>
#include <vector>

#include "boosts/BuffEffects.h"
#include "save/gameEventType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "floor/EventScreenSeam.h"
#include "platform/EventButtonSeam.h"

namespace engine {
class Button;
class Image;
class Node;
} // namespace engine
class BloomGlow;
class BuffItem;
class SpeedStreaks;
struct EventBuffInfo;

// The event panel: the random-event timer and the event button with its
// ten-second bar, the granting of what an event offers, the super
// acceleration, and the bar of running boosts with their countdown widgets.
class EventUI : public engine::Component, public EventScreenSeam, public EventButtonSeam {
public:
    static constexpr float kEventBarSeconds = 10;
    static constexpr float kBuffItemX = 34;
    static constexpr float kBuffItemY = 17;
    static constexpr float kBuffItemGap = 221;
    static constexpr int kStandingSeconds = 999999;
    static constexpr int kRatingEvery = 3; // super accelerations per rating prompt

    static EventUI* getInst() { return inst.get(); }

    // --- random events
    void startEventTime(float waitTime) override;
    void createEvent(gameEventType type);
    void showEventBar(gameEventType type) override;
    void addEventAward(gameEventType type, EventBuffInfo* info, bool isStart);
    void setSuperAccelerate(float supperTime);
    bool havaNoUseBuff() override;
    bool isSuperAccelerating() const override { return isSupperAccelerate; }
    // The tap on the event button.
    void onEventClick();

    // --- boost bar
    void createBuffItem(EventBuffInfo* info);
    void updateBuffItem(EventBuffInfo* info);
    void removeBuffItem(BuffItem* buffItem);
    void setBuffItemPos();

    int waitEventTime = 30;
    int gapEventTime = 90;
    int gapStartEventTime = 30;
    gameEventType curEventType = gameEventType::none;
    bool isSupperAccelerate = false;

    // Set by the panel's template.
    std::string buffItemTr;            // resource path of the widget template
    engine::Node* eventBuffTrLst = nullptr;
    std::vector<engine::Ref<engine::Node>> buffLstTr;
    engine::Ref<BloomGlow> cameraDrrect;
    engine::Ref<SpeedStreaks> radialBlurEffect;

    // Looked up when the panel starts.
    engine::Ref<engine::Button> eventBtn;
    engine::Ref<engine::Image> eventBar;
    engine::Ref<engine::Image> icon;

    const BuffEffects& effects() const { return effects_; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void lookUp();
    void restoreBuffs();
    void grantBuff(const std::shared_ptr<EventBuffInfo>& record);
    void endEventBar();
    bool guideStepFive() const;
    engine::Routine eventTime();
    engine::Routine superAccelerateEnd(float seconds);

    inline static engine::Ref<EventUI> inst;

    BuffEffects effects_;
    // The record of an offered boost, kept out of the saved list until its video is watched.
    std::shared_ptr<EventBuffInfo> offered_;
    engine::TweenHandle barTween_;
    // The shown event is the tutorial's: no countdown, it stays until tapped.
    bool waitsForTap_ = false;
};
