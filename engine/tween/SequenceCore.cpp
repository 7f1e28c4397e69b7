/*
 * Plays a timeline of child tweens and callbacks as one tween. Building calls put entries into a
 * list sorted by start time and are refused once the sequence has started or died. While it runs,
 * the base class's seek calls render, which turns the sequence's time into each child's own time
 * and seeks it, while beginCycle readies the children for the next loop. Death passes down to the
 * children.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

// The tail matters when an interval comes last: a 2 s tween followed by a 1 s interval gives 3, so
// the next append starts at 3 s.
double SequenceCore::cycleDuration() const {
    double d = tail_;
    for (const Entry& e : entries_) d = std::max(d, e.end());
    return d;
}

bool SequenceCore::editable() const {
    if (!started() && !dead()) return true;
    Log::warn("tween sequence: cannot change a sequence that has started or ended");
    return false;
}

bool SequenceCore::contains(const TweenCore* tween) const {
    for (const Entry& e : entries_) {
        if (e.tween.get() == tween) return true;
        if (auto* seq = dynamic_cast<const SequenceCore*>(e.tween.get()); seq && seq->contains(tween)) return true;
    }
    return false;
}

bool SequenceCore::targetLost() const {
    if (TweenCore::targetLost()) return true;
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.tween && e.tween->targetLost(); });
}

bool SequenceCore::insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!editable()) return false;
    if (!tween || tween->dead() || tween->started() || tween->nested() || tween.get() == this) {
        Log::warn("tween sequence: only a fresh tween that belongs to no sequence can be added");
        return false;
    }
    // A loop of ownership would also make cycleDuration recurse without end.
    if (auto* seq = dynamic_cast<const SequenceCore*>(tween.get()); seq && seq->contains(this)) {
        Log::warn("tween sequence: a sequence cannot contain itself");
        return false;
    }
    if (tween->loops < 0) {
        Log::warn("tween sequence: an endless tween inside a sequence plays its loop once");
        tween->loops = 1;
    }
    tween->setNested();
    // Kept for join, which reuses this start time; callbacks leave it alone.
    lastAppendAt_ = std::max(at, 0.0);
    place({lastAppendAt_, std::move(tween), {}, false});
    return true;
}

void SequenceCore::insertCallback(double at, std::function<void()> callback) {
    if (!editable()) return;
    place({std::max(at, 0.0), nullptr, std::move(callback), false});
}

void SequenceCore::appendInterval(double seconds) {
    if (editable()) tail_ = cycleDuration() + std::max(seconds, 0.0);
}

void SequenceCore::prependInterval(double seconds) {
    if (!editable()) return;
    seconds = std::max(seconds, 0.0);
    for (Entry& e : entries_) e.at += seconds;
    tail_ += seconds;
    lastAppendAt_ += seconds;
}

void SequenceCore::place(Entry entry) {
    // upper_bound lands after entries with an equal time, which keeps insertion order among them.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                               [](double at, const Entry& e) { return at < e.at; });
    entries_.insert(it, std::move(entry));
}

void SequenceCore::render(double local, int, bool reversed) {
    const double t = reversed ? cycleDuration() - local : local;
    // Index loops with a life check: a callback may kill this sequence.
    if (!reversed) {
        // Forward: in start order, so a later tween on the same value wins.
        for (std::size_t i = 0; i < entries_.size() && !dead(); ++i) {
            Entry& e = entries_[i];
            // The list is sorted, so all later entries are still to come as well.
            if (e.at > t + kEpsilon) break;
            if (e.tween) {
                if (!e.tween->completed()) e.tween->seek(t - e.at);
            } else if (!e.fired) {
                e.fired = true;
                if (e.callback) e.callback();
            }
        }
        return;
    }
    // Backwards: in reverse start order, so the earliest tween shows its value; callbacks stay silent.
    for (std::size_t i = entries_.size(); i-- > 0 && !dead();) {
        Entry& e = entries_[i];
        // A child whose start has been passed backwards is held at its first value. One that never
        // started has no start value to show.
        if (e.tween && e.tween->started()) e.tween->seek(std::max(t - e.at, 0.0));
    }
}

void SequenceCore::beginCycle(int cycle) {
    if (reversedCycle(cycle)) return;
    for (Entry& e : entries_) e.fired = false;
    if (loopType == LoopType::Yoyo) {
        // Back at the start after a backward pass: children may complete again.
        for (Entry& e : entries_)
            if (e.tween) e.tween->rewindCompletion();
        return;
    }
    // Last to first, so where two children drive the same value the earliest one writes its start
    // value last.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].tween) entries_[i].tween->rewind();
}

void SequenceCore::onDie() {
    for (Entry& e : entries_)
        if (e.tween) e.tween->die(false);
}

} // namespace engine
