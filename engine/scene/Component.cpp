/*
 * Takes a component through its lifecycle by means of a few flags: awoken_ and destroyed_ limit
 * awake and onDestroy to one run, and live_ marks the time between onEnable and onDisable. Changes
 * arrive from the node through activate and deactivate, or from setEnabled, and each path tells
 * the registry whether the component takes part in the frame. destroy only marks and queues, while
 * destroyNow does the teardown.
 */
#include "engine/scene/Component.h"

#include "engine/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() {
    // Normally the teardown has unregistered us already; this covers a
    // component freed without it, so the frame never reaches freed memory.
    if (!Runtime::exists()) return;
    if (pendingStart_ || updateSlot_ >= 0) Runtime::get().registry().disabled(this);
    Runtime::get().routines().stopAll(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

bool Component::receivesEvents() const { return live_ && started_ && !destroyed_ && !node_->destroyPending(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        activate();
    } else if (live_) {
        // Cleared before onDisable, so a nested deactivation from that callback does not run it
        // twice. Routines keep running on this path.
        live_ = false;
        Runtime::get().registry().disabled(this);
        onDisable();
    }
}

void Component::activate() {
    if (destroyed_) return;
    if (!awoken_) {
        awoken_ = true;
        awake();
        // awake may have deactivated the node or disabled us
        if (!node_->activeInHierarchy()) return;
    }
    // awake may have switched the component off and on again; the nested call has then run
    // onEnable already and live_ is set.
    if (!enabled_ || live_) return;
    live_ = true;
    onEnable();
    // onEnable may disable the component again, and then it must not be registered.
    if (live_) Runtime::get().registry().enabled(this);
}

void Component::deactivate() {
    // Routines belong to the node's activity, not to the enabled flag.
    if (Runtime::exists()) Runtime::get().routines().stopAll(this);
    if (!live_) return;
    live_ = false;
    Runtime::get().registry().disabled(this);
    onDisable();
}

void Component::destroyNow() {
    // Either onDestroy has had its run or the component was marked for destruction before it ever
    // woke, so no callback is owed.
    if (destroyed_ && !awoken_) return;
    deactivate();
    destroyed_ = true;
    if (awoken_) {
        awoken_ = false; // onDestroy runs once
        onDestroy();
    }
    // If the node is still active, onDestroy can start a routine, so they are stopped a second
    // time.
    if (Runtime::exists()) Runtime::get().routines().stopAll(this);
}

void Component::destroy() {
    if (destroyed_) return;
    // From here setEnabled and activate have no effect and receivesEvents is false, but a live
    // component can still be updated until the queue is flushed.
    destroyed_ = true;
    if (Runtime::exists()) Runtime::get().registry().queueDestroy(this);
}

void Component::startRoutine(std::string name, Routine routine) {
    if (!node_ || !node_->activeInHierarchy()) {
        Log::warn("routine '" + name + "' not started: node '" + (node_ ? node_->path() : std::string("?")) +
                  "' is inactive");
        return;
    }
    Runtime::get().routines().start(this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) { Runtime::get().routines().stop(this, name); }
void Component::stopAllRoutines() { Runtime::get().routines().stopAll(this); }
bool Component::isRoutineRunning(std::string_view name) const { return Runtime::get().routines().running(this, name); }

} // namespace engine
