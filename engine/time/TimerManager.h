#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Timer.h"

namespace engine {

class Object;
class Runtime;
struct TimerEntry;

// One-shot and interval timers, advanced in frame phase 6 after the tweens.
// A timer tied to an owner is disposed once the owner is destroyed: its
// callback never runs after that (an inactive owner still ticks). A null owner
// ties the timer to nothing.
//
// Timing follows the tweens: a timer made during a frame starts counting in the
// next frame, so at 60 frames per second every(owner, 1, f) runs f on the 60th,
// 120th, ... frame after it was made. Intervals shorter than a frame run as many
// times per frame as they fit (at least once).
class TimerManager {
public:
    explicit TimerManager(Runtime& runtime);
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    void advance(float dt, float unscaledDt);

    Timer after(const Object* owner, float seconds, std::function<void()> callback);
    // repeatCount: how many ticks in all; -1 forever.
    Timer every(const Object* owner, float seconds, std::function<void()> callback, int repeatCount = -1);
    int cancelAll(const Object* owner);
    // Timers that will still run.
    std::size_t count() const;

private:
    void tick(TimerEntry& entry);

    Runtime& runtime_;
    std::vector<std::shared_ptr<TimerEntry>> active_;
    std::vector<std::shared_ptr<TimerEntry>> created_; // join active_ at the next advance
};

} // namespace engine
