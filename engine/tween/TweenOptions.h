#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

// The fluent settings shared by Tween and Sequence; each returns the handle
// so calls chain. Settings that shape the start (delay, relative, from) only
// matter before the tween's first advance.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& setId(int id) { return set([&](TweenCore& c) { c.id = id; }); }
    Self& setId(std::string id) { return set([&](TweenCore& c) { c.stringId = std::move(id); }); }
    Self& setEase(Ease ease) { return set([&](TweenCore& c) { c.ease = ease; }); }
    Self& setDelay(float seconds) { return set([&](TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; }); }
    // count: number of plays, -1 forever (0 counts as 1).
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        return set([&](TweenCore& c) {
            c.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            c.loopType = type;
        });
    }
    // Unscaled tweens ignore the time scale (they run while the game is paused).
    Self& setUnscaled(bool unscaled = true) { return set([&](TweenCore& c) { c.unscaled = unscaled; }); }
    // The tween dies silently (no callbacks) once this object is destroyed.
    Self& setTarget(const Object* target) { return set([&](TweenCore& c) { c.bindTarget(target); }); }
    // The end value is an offset from the value the tween starts from.
    Self& setRelative(bool relative = true) { return set([&](TweenCore& c) { c.relative = relative; }); }
    // Plays from the given end value to the current one; the value jumps there at once.
    Self& from() { return set([](TweenCore& c) { c.makeFrom(); }); }

    Self& onStart(std::function<void()> f) { return set([&](TweenCore& c) { c.onStart = std::move(f); }); }
    // Runs after every step that moved the value.
    Self& onUpdate(std::function<void()> f) { return set([&](TweenCore& c) { c.onUpdate = std::move(f); }); }
    // Runs at the end of every loop.
    Self& onStepComplete(std::function<void()> f) {
        return set([&](TweenCore& c) { c.onStepComplete = std::move(f); });
    }
    Self& onComplete(std::function<void()> f) { return set([&](TweenCore& c) { c.onComplete = std::move(f); }); }
    // Runs when the tween dies: after completing or when killed (not when its target is destroyed).
    Self& onKill(std::function<void()> f) { return set([&](TweenCore& c) { c.onKill = std::move(f); }); }

protected:
    template <class F>
    Self& set(F&& apply) {
        if (TweenCore* core = live()) apply(*core);
        return static_cast<Self&>(*this);
    }
};

} // namespace engine
