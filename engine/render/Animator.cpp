/*
 * Plays named clips on a node by sampling a pose at the current time and sending the events that
 * playback passed. play() selects a state and poses the node at once; update() then feeds frame
 * time to advance(), which moves the time, poses and finally fires events. The time of a looping
 * clip is kept unwrapped, so pose() wraps it and fireEvents() can tell separate passes apart.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// A huge time step on a short looping clip would otherwise flood the node with events.
constexpr int kMaxEventsPerAdvance = 64;
} // namespace

AnimationClip& Animator::addClip(AnimationClip clip) {
    // The key is a separate copy so that the stored clip keeps its name, which play() later reads.
    // A clip added under an existing name replaces the old one.
    std::string name = clip.name;
    return clips_[std::move(name)] = std::move(clip);
}

AnimationClip* Animator::clip(std::string_view state) {
    auto it = clips_.find(state);
    return it == clips_.end() ? nullptr : &it->second;
}

bool Animator::hasState(std::string_view state) const { return clips_.find(state) != clips_.end(); }

void Animator::play(std::string_view state, float normalizedTime) {
    const AnimationClip* c = clip(state);
    // An unknown state only warns; whatever was playing carries on.
    if (!c) {
        Log::warn("Animator on '" + node().path() + "': no state named '" + std::string(state) + "'");
        return;
    }
    current_ = c->name;
    time_ = normalizedTime * std::max(c->length, 0.0f);
    playing_ = true;
    // Lets the next advance include events lying exactly on the start time, such as one at 0.
    fresh_ = true;
    pose();
}

float Animator::normalizedTime() const {
    auto it = clips_.find(current_);
    if (it == clips_.end()) return 0;
    // Grows past 1 on a looping clip: 5 s into a 2 s loop gives 2.5. A clip without length counts
    // as finished.
    return it->second.length > 0 ? time_ / it->second.length : 1;
}

void Animator::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::update() { advance(Runtime::get().time().deltaTime()); }

void Animator::advance(float seconds) {
    const AnimationClip* c = playing_ ? clip(current_) : nullptr;
    if (!c) return;
    const float length = std::max(c->length, 0.0f);
    const float from = time_;
    const float rate = speed_ * (c->speedParameter.empty() ? 1.0f : getFloat(c->speedParameter));
    float to = from + seconds * rate;
    if (!c->loop || length == 0) {
        // Playback stops at the end it is heading for, the start when the rate is negative. The
        // final pose and events still go out below.
        to = std::clamp(to, 0.0f, length);
        if ((rate >= 0 && to >= length) || (rate < 0 && to <= 0)) playing_ = false;
    }
    time_ = to;
    const bool includeFrom = std::exchange(fresh_, false);
    pose();
    fireEvents(*c, from, to, includeFrom);
}

void Animator::pose() {
    const AnimationClip* c = clip(current_);
    if (!c || !c->sample) return;
    float t = time_;
    if (c->loop && c->length > 0) {
        // fmod keeps the sign, so reverse playback needs the shift: with length 2, a time of -0.5
        // becomes 1.5.
        t = std::fmod(t, c->length);
        if (t < 0) t += c->length;
    }
    c->sample(node(), t);
}

void Animator::fireEvents(const AnimationClip& c, float from, float to, bool includeFrom) {
    const float lo = std::min(from, to), hi = std::max(from, to);
    const bool forward = to >= from;
    // Passing `from` is only new right after play(); otherwise the last advance already fired it.
    auto inside = [&](float t) {
        const bool atFrom = t == from;
        // The exact comparison works because from is the very value the previous advance stored as
        // its end.
        if (atFrom) return includeFrom;
        return t >= lo && t <= hi;
    };
    // Names are copied: a handler may replace the clip or play another state.
    std::vector<std::pair<float, std::string>> due;
    for (const auto& e : c.events) {
        if (c.loop && c.length > 0) {
            // Every pass of the loop through the event's time.
            for (float k = std::floor((lo - e.time) / c.length); k * c.length + e.time <= hi; ++k) {
                // With length 2, an event at 0.5 and an advance from 1.9 to 4.6, k runs from 0 to
                // 2 and gives 0.5, 2.5 and 4.5; inside() rejects the first.
                const float t = k * c.length + e.time;
                if (inside(t)) due.emplace_back(t, e.name);
                if (due.size() >= kMaxEventsPerAdvance) break;
            }
        } else if (inside(e.time)) {
            due.emplace_back(e.time, e.name);
        }
    }
    // Events go out in the order playback met them, descending in reverse; the stable sort keeps
    // clip order for equal times.
    std::stable_sort(due.begin(), due.end(),
                     [forward](auto& a, auto& b) { return forward ? a.first < b.first : a.first > b.first; });
    // A handler may destroy this component, so self is tested before each further use of node().
    Ref<Component> self(this);
    for (const auto& [t, name] : due) {
        for (std::size_t i = 0; self && i < node().componentCount(); ++i)
            if (Component* c = node().component(i); c->receivesEvents()) c->onAnimationEvent(name);
        if (!self) return;
    }
}

} // namespace engine

