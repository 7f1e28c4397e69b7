#pragma once
#include "core/gameEventType.h"

// One active boost, saved so that it resumes after a restart.
struct EventBuffInfo {
    gameEventType type = gameEventType::none;
    int times = 0;     // seconds left
    int totalTime = 0; // full duration, for the countdown bar

    bool operator==(const EventBuffInfo&) const = default;
};
