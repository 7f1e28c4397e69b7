/*
 * Runs coroutines from one wait to the next. Starting a routine runs it at once up to its first
 * wait; there the awaiter calls park, which notes the handle and wake condition in the entry that
 * current_ points to. Later passes test the entries with due and resume the ready ones through
 * resumeEntry. Stopping only marks an entry, and compact frees marked entries once no pass is
 * walking the list.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-7; // sums of 1/60 steps land a hair short of whole seconds
}

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::start(Component* owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->name = std::move(name);
    entry->root = std::move(routine);
    Entry* raw = entry.get();
    // Entries are held by pointer, so raw and current_ stay valid when a nested start grows the
    // vector.
    entries_.push_back(std::move(entry));
    resumeEntry(*raw, raw->root.handle());
    if (passDepth_ == 0 && !current_) compact();
}

// Routines can start others while running, so current_ is saved and restored, letting the outer
// one still park in its own entry afterwards.
void RoutineScheduler::resumeEntry(Entry& e, std::coroutine_handle<> at) {
    Entry* previous = current_;
    current_ = &e;
    e.resumeAt = {};
    at.resume();
    current_ = previous;
    // The resumed handle may belong to an awaited sub-routine, which hands control to its parent
    // when it ends; only the root being done finishes the entry.
    if (!e.root.done()) return;
    e.stopped = true;
    if (auto error = e.root.error()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log::error("routine '" + e.name + "' ended by an exception: " + ex.what());
        } catch (...) {
            Log::error("routine '" + e.name + "' ended by an unknown exception");
        }
    }
}

void RoutineScheduler::park(std::coroutine_handle<> at, Wake wake) {
    if (!current_) {
        Log::error("a routine waited outside the routine scheduler; it will never resume");
        return;
    }
    current_->resumeAt = at;
    current_->wake = std::move(wake);
    current_->armedFrame = time_.frameCount();
    current_->armedSeq = ++seq_;
}

bool RoutineScheduler::due(const Entry& e, bool endOfFramePass, std::uint64_t passSeq) const {
    // A wait armed after the pass began has a higher number than passSeq, so a routine that parks
    // again runs at most once per pass.
    if (e.stopped || !e.resumeAt || e.armedSeq > passSeq) return false;
    if (endOfFramePass) return e.wake.kind == Wake::Kind::EndOfFrame;
    // Waits other than end-of-frame need a later frame: one parked in frame 10 is first considered
    // in frame 11. An endOfFrame wait skips this test and can resume in the frame that armed it.
    if (e.armedFrame >= time_.frameCount()) return false;
    switch (e.wake.kind) {
    case Wake::Kind::NextFrame: return true;
    case Wake::Kind::Seconds: return time_.time() + kTimeEpsilon >= e.wake.until;
    case Wake::Kind::Unscaled: return time_.unscaledTime() + kTimeEpsilon >= e.wake.until;
    // A missing condition counts as met.
    case Wake::Kind::Until: return !e.wake.condition || e.wake.condition();
    case Wake::Kind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::pass(bool endOfFramePass) {
    const std::uint64_t passSeq = seq_;
    ++passDepth_;
    // Entries started during the pass are appended; they were armed after passSeq and wait.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!due(e, endOfFramePass, passSeq)) continue;
        resumeEntry(e, e.resumeAt);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void RoutineScheduler::resumeDue() { pass(false); }
void RoutineScheduler::resumeEndOfFrame() { pass(true); }

void RoutineScheduler::stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->owner == owner && e->name == name) e->stopped = true;
    // Erasing during a pass would shift the indexes it walks, so removal is left to the end of the
    // outermost pass.
    if (passDepth_ == 0 && !current_) compact();
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    if (passDepth_ == 0 && !current_) compact();
}

bool RoutineScheduler::running(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->stopped && e->owner == owner && e->name == name; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::compact() {
    // A stopped routine that is still executing (it stopped itself) is freed once it has suspended.
    std::erase_if(entries_, [this](const auto& e) { return e->stopped && e.get() != current_; });
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) { Runtime::get().routines().park(h, std::move(wake)); }

// The deadline is fixed when this is called, not when it is awaited: at game time 2.0,
// waitSeconds(0.5) is due at 2.5.
WaitAwaiter waitSeconds(double seconds) {
    return {Wake{Wake::Kind::Seconds, Runtime::get().time().time() + seconds, {}}};
}
WaitAwaiter waitUnscaled(double seconds) {
    return {Wake{Wake::Kind::Unscaled, Runtime::get().time().unscaledTime() + seconds, {}}};
}
WaitAwaiter nextFrame() { return {Wake{Wake::Kind::NextFrame, 0, {}}}; }
WaitAwaiter endOfFrame() { return {Wake{Wake::Kind::EndOfFrame, 0, {}}}; }
WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Wake{Wake::Kind::Until, 0, std::move(condition)}};
}

} // namespace engine
