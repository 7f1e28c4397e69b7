/*
 * Creates timers and runs their callbacks as frame time is fed in. New entries wait in created_
 * until the next advance moves them to active_, where elapsed time is counted and tick is called
 * for each full interval. Cancelled, finished and ownerless entries are skipped, then swept out at
 * the end of advance.
 */
#include "engine/time/TimerManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/time/TimerEntry.h"

namespace engine {

namespace {
// Float frame steps never add up exactly; within this a tick counts as due.
constexpr double kEpsilon = 1e-5;
} // namespace

TimerManager::TimerManager(Runtime& runtime) : runtime_(runtime) {}
TimerManager::~TimerManager() = default;

Timer TimerManager::after(const Object* owner, float seconds, std::function<void()> callback) {
    return every(owner, seconds, std::move(callback), 1);
}

Timer TimerManager::every(const Object* owner, float seconds, std::function<void()> callback, int repeatCount) {
    auto entry = std::make_shared<TimerEntry>();
    if (!callback || repeatCount == 0) {
        Log::warn("timer: nothing to run (no callback or a repeat count of 0)");
        // The caller still gets a handle, but it reads inactive and the entry is swept by a later
        // advance.
        entry->dead = true;
    }
    if (seconds < 0) {
        Log::warn("timer: negative interval, using 0");
        seconds = 0;
    }
    entry->owner = const_cast<Object*>(owner);
    entry->hasOwner = owner != nullptr;
    entry->interval = seconds;
    entry->remaining = repeatCount < 0 ? -1 : repeatCount;
    entry->callback = std::move(callback);
    entry->createdFrame = runtime_.time().frameCount();
    created_.push_back(entry);
    return Timer(entry);
}

void TimerManager::advance(float dt, float unscaledDt) {
    active_.insert(active_.end(), created_.begin(), created_.end());
    created_.clear();
    const std::int64_t frame = runtime_.time().frameCount();
    // New timers go to created_, so active_ keeps its size while callbacks run.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::shared_ptr<TimerEntry> e = active_[i];
        if (!e->live() || e->paused || e->createdFrame == frame) continue;
        e->elapsed += e->unscaled ? unscaledDt : dt;
        // Near-zero intervals tick once per frame; in the loop below an interval of 0 would never
        // use up the elapsed time.
        if (e->interval <= kEpsilon) {
            tick(*e);
            continue;
        }
        // The remainder carries over: an interval of 0.1 with 0.25 elapsed ticks twice and keeps
        // 0.05. The state is checked again each round because the callback may cancel or pause its
        // timer.
        while (e->live() && !e->paused && e->elapsed + kEpsilon >= e->interval) {
            e->elapsed -= e->interval;
            tick(*e);
        }
    }
    std::erase_if(active_, [](const auto& e) { return !e->live(); });
}

void TimerManager::tick(TimerEntry& entry) {
    // The last tick marks the timer dead before its callback runs, so the handle already reads
    // inactive inside it. A count of -1 is never lowered.
    if (entry.remaining > 0 && --entry.remaining == 0) entry.dead = true;
    const auto callback = entry.callback; // the callback may cancel and drop its timer
    callback();
}

int TimerManager::cancelAll(const Object* owner) {
    int n = 0;
    // Timers not yet advanced are cancelled too. A null owner matches nothing and gives 0.
    for (const auto* list : {&active_, &created_})
        for (const auto& e : *list)
            if (e->live() && owner && e->owner.get() == owner) e->dead = true, ++n;
    return n;
}

std::size_t TimerManager::count() const {
    std::size_t n = 0;
    for (const auto* list : {&active_, &created_})
        n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& e) { return e->live(); }));
    return n;
}

} // namespace engine
