#pragma once
#include <functional>
#include <string>

// One delayed call of the frame scheduler.
struct ScheduleUnit {
    int endFrameIndex = 0;          // due from this frame on
    std::function<void()> callback; // may be empty: then dropped silently when due
    std::string key;                // "" = anonymous
};
