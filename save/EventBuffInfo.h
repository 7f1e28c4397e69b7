#pragma once
#include "save/RecordFields.h"
#include "save/gameEventType.h"

// One active boost, saved so that it resumes after a restart.
#define BELT_EVENT_BUFF_INFO_FIELDS(X)                                 \
    X(gameEventType, type, gameEventType::none)                        \
    X(int, times, 0)     /* seconds left */                            \
    X(int, totalTime, 0) /* full duration, for the countdown bar */

struct EventBuffInfo {
    BELT_RECORD(BELT_EVENT_BUFF_INFO_FIELDS)

    bool operator==(const EventBuffInfo&) const = default;
};
