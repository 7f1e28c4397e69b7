#pragma once
#include "save/gameEventType.h"

// The random events' screen, as the floor needs it.
class EventScreenSeam {
public:
    static constexpr const char* seamName = "event screen";
    virtual ~EventScreenSeam() = default;

    // A super acceleration runs; it overrides every booster.
    virtual bool isSuperAccelerating() const { return false; }
    // Starts the random-event timer; the tutorial's unlock step ends with it.
    virtual void startEventTime(float /*seconds*/) {}
    // The offer bar of an event item that was sold.
    virtual void showEventBar(gameEventType /*type*/) {}
};
