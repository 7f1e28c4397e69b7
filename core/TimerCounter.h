#pragma once
#include <string>

#include "platform/TimeHelper.h"

// A stopwatch for timing a piece of work in the log.
class TimerCounter {
public:
    explicit TimerCounter(std::string logTag, int threshold = 0);
    // Warns "Invoke:<tag> 耗时:<ms>毫秒" with the milliseconds since construction.
    void Log() const;
    long long elapsedMilliseconds() const;

private:
    std::string logTag_;
    [[maybe_unused]] int threshold_; // kept for callers that pass one; not consulted
    TimeHelper::LocalTime start_;
};
