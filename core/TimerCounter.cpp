/*
 * Measures from construction to each call, so logging neither stops nor resets the count.
 */
#include "core/TimerCounter.h"

#include "engine/log/Log.h"

TimerCounter::TimerCounter(std::string logTag, int threshold)
    : logTag_(std::move(logTag)), threshold_(threshold), start_(TimeHelper::GetCurrentTime()) {}

long long TimerCounter::elapsedMilliseconds() const {
    // The cast drops fractions: 1.9 ms counts as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(TimeHelper::GetCurrentTime() - start_).count();
}

void TimerCounter::Log() const {
    engine::Log::warn("Invoke:" + logTag_ + " 耗时:" + std::to_string(elapsedMilliseconds()) + "毫秒");
}
