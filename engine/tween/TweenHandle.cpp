/*
 * Lets game code query and command a tween without owning it. Each call locks the weak reference
 * afresh and treats a dead tween like a missing one, so queries fall back to false or zero.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<TweenCore> TweenHandle::lock() const {
    auto core = core_.lock();
    return core && !core->dead() ? core : nullptr;
}

// The temporary owner is gone on return, so the pointer is good only while a manager list or a
// sequence holds the tween. Use it at once and never across callbacks.
TweenCore* TweenHandle::live() const { return lock().get(); }

bool TweenHandle::isPlaying() const {
    const TweenCore* core = live();
    return core && core->playing;
}

float TweenHandle::elapsed() const {
    const TweenCore* core = live();
    return core ? static_cast<float>(core->position()) : 0.0f;
}

float TweenHandle::duration() const {
    const TweenCore* core = live();
    return core ? static_cast<float>(core->fullDuration()) : 0.0f;
}

int TweenHandle::completedLoops() const {
    const TweenCore* core = live();
    return core ? core->completedLoops() : 0;
}

bool TweenHandle::controllable(const TweenCore& core) {
    if (!core.nested()) return true;
    Log::warn("tween: a tween inside a sequence is controlled through its sequence");
    return false;
}

void TweenHandle::setPlaying(bool playing) {
    if (TweenCore* core = live(); core && controllable(*core)) core->playing = playing;
}

void TweenHandle::kill(bool complete) {
    const auto core = lock(); // held: callbacks may drop the manager's reference
    if (!core || !controllable(*core)) return;
    if (complete) core->completeNow();
    // Does nothing if a callback during completion already killed it.
    core->die(true);
}

} // namespace engine
