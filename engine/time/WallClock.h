#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The device's wall clock (absences, day changes), which tests and scripts
// can move forward or back without touching the game clock.
class WallClock {
public:
    using Clock = std::chrono::system_clock;

    Clock::time_point now() const { return Clock::now() + offset_; }
    std::int64_t nowMillis() const;
    std::int64_t nowSeconds() const { return nowMillis() / 1000; }
    void advance(std::chrono::milliseconds by) { offset_ += by; }
    void advanceSeconds(double seconds);
    void reset() { offset_ = {}; }

private:
    Clock::duration offset_{};
};

} // namespace engine
