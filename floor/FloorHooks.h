#pragma once
#include <functional>
#include <string>

#include "save/gameEventType.h"

struct EngineInfo;
namespace engine {
class Node;
}

// Where the floor calls systems that plug in later (reset dialog, guide,
// screen manager, event screen). Each slot is set by the
// system that owns the behaviour; an empty slot does nothing.
struct FloorHooks {
    // Reset dialog: offers the reset of a fully upgraded line; once the player
    // confirms, the dialog resets the line and then runs `reset`.
    std::function<void(EngineInfo* info, std::function<void()> reset)> openResetPanel;
    // Event screen: a super acceleration runs (it overrides every booster)...
    std::function<bool()> isSupperAccelerate;
    // ...and the random-event timer, started when the tutorial's unlock step ends.
    std::function<void(float seconds)> startEventTime;
    // Guide: step 1 points at line 1 until the player swipes it, step 2 at its
    // first belt upgrade, step 4 at line 2's unlock offer.
    std::function<void(int step, engine::Node* target)> createGuide;
    std::function<bool()> isGuiding;
    std::function<void()> removeGuide;
    // Screen manager: the banner of a newly unlocked line.
    std::function<void(int id)> createNewBeltEffect;
    // Event screen: the offer bar of an event item that was sold.
    std::function<void(gameEventType type)> showEventBar;
};
