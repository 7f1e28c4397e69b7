/*
 * Forwards handle commands to the shared timer entry, and does nothing once that entry is gone or
 * no longer live.
 */
#include "engine/time/Timer.h"

#include "engine/time/TimerEntry.h"

namespace engine {

// The returned pointer does not keep the entry alive, so use it at once and never store it.
TimerEntry* Timer::live() const {
    const auto entry = entry_.lock();
    return entry && entry->live() ? entry.get() : nullptr;
}

bool Timer::isPaused() const {
    const TimerEntry* e = live();
    return e && e->paused;
}

void Timer::cancel() {
    if (TimerEntry* e = live()) e->dead = true;
}

void Timer::pause() {
    if (TimerEntry* e = live()) e->paused = true;
}

void Timer::resume() {
    if (TimerEntry* e = live()) e->paused = false;
}

Timer& Timer::setUnscaled(bool unscaled) {
    if (TimerEntry* e = live()) e->unscaled = unscaled;
    return *this;
}

} // namespace engine
