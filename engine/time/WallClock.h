#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The device's wall clock (absences, day changes), which tests and scripts
// can move forward or back without touching the game clock.
class WallClock {
public:
    using Clock = std::chrono::system_clock;
    using Micros = std::chrono::sys_time<std::chrono::microseconds>;

    // Saturates at the system clock's own range (its nanosecond count ends in 2262).
    Clock::time_point now() const;
    // Read without the system clock's nanosecond count, so it holds any year a
    // 64-bit count of 100-ns ticks can (far past 9999); saturates, never wraps.
    Micros nowMicros() const;
    std::int64_t nowMillis() const;
    std::int64_t nowSeconds() const { return nowMillis() / 1000; }
    void advance(std::chrono::milliseconds by);
    void advanceSeconds(double seconds);
    void reset() { offset_ = {}; }

private:
    std::chrono::microseconds offset_{};
};

} // namespace engine
