/*
 * Turns a time position into a loop number and a time within that loop, then renders it and fires
 * the callbacks that are due. Manager steps and sequence seeks both end up in seek. Since a
 * callback may kill the tween, the dead flag is checked again after they run.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenCore::bindTarget(const Object* object) {
    // The flag tells a target that was destroyed from one that was never bound.
    target_ = const_cast<Object*>(object);
    hasTarget_ = object != nullptr;
}

double TweenCore::fullDuration() const { return delay + cycleDuration() * std::max(loops, 1); }

void TweenCore::seek(double t) {
    if (dead_ || targetLost()) return;
    position_ = t;
    double active = t - delay;
    if (!started_) {
        if (active < -kEpsilon) return;
        started_ = true;
        begin();
        fire(onStart);
        if (dead_) return;
    }
    active = std::max(active, 0.0);

    const double d = cycleDuration();
    const int lastCycle = std::max(loops, 1) - 1;
    int cycle = 0;
    double local = d;
    bool end = false;
    if (d <= kEpsilon) {
        // Nothing to interpolate: a zero-length tween ends on its first advance.
        cycle = loops < 0 ? 0 : lastCycle;
        end = true;
    } else {
        // With d = 1 and three loops, active = 2.999995 already floors to cycle 3, past the last
        // cycle 2, so the tween ends exactly on d.
        cycle = static_cast<int>(std::floor((active + kEpsilon) / d));
        local = std::max(active - cycle * d, 0.0);
        if (loops >= 0 && cycle > lastCycle) {
            cycle = lastCycle;
            local = d;
            end = true;
        }
    }

    advanceCycles(cycle, d);
    if (dead_) return;
    if (cycle < cycle_) cycle_ = cycle; // moved backwards (a yoyo-ing sequence): no callbacks
    render(local, cycle_, reversedCycle(cycle_));
    if (onUpdate) onUpdate();
    if (end && !completed_ && !dead_) {
        completed_ = true;
        fire(onStepComplete);
        if (!dead_) fire(onComplete);
    }
}

void TweenCore::advanceCycles(int toCycle, double d) {
    while (cycle_ < toCycle && !dead_) {
        // A large step still shows the end of every loop it skips, so a sequence's remaining
        // children and callbacks are played before the next loop begins.
        render(d, cycle_, reversedCycle(cycle_));
        fire(onStepComplete);
        if (dead_) return;
        ++cycle_;
        beginCycle(cycle_);
    }
}

void TweenCore::completeNow() {
    if (dead_ || completed_ || targetLost()) return;
    if (loops >= 0) {
        seek(fullDuration());
        return;
    }
    // Seeking to the delay starts the tween, so begin has run before the render below.
    if (!started_) seek(delay);
    if (dead_) return;
    render(cycleDuration(), cycle_, reversedCycle(cycle_));
    if (onUpdate) onUpdate();
    completed_ = true;
    if (!dead_) fire(onComplete);
}

void TweenCore::rewind() {
    if (!started_) return;
    position_ = 0;
    cycle_ = 0;
    completed_ = false;
    if (!targetLost()) render(0, 0, false);
}

void TweenCore::die(bool runOnKill) {
    if (dead_) return;
    dead_ = true;
    onDie();
    if (runOnKill && !targetLost()) fire(onKill);
}

} // namespace engine
