#pragma once
#include <memory>

namespace engine {

struct TimerEntry;

// A weak handle to a timer; once the timer has run out, was cancelled or lost
// its owner, queries read "inactive" and commands do nothing.
class Timer {
public:
    Timer() = default;
    explicit Timer(const std::shared_ptr<TimerEntry>& entry) : entry_(entry) {}

    bool isActive() const { return live() != nullptr; }
    bool isPaused() const;
    void cancel();
    // A paused timer keeps the time it had counted.
    void pause();
    void resume();
    // Unscaled timers count real time, ignoring the time scale.
    Timer& setUnscaled(bool unscaled = true);

private:
    TimerEntry* live() const;

    std::weak_ptr<TimerEntry> entry_;
};

} // namespace engine
