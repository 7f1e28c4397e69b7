#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Node;
struct Collision2D;

// Behaviour attached to a node. Lifecycle, in order: awake (first time the node
// is active), onEnable, start (once, before the first update), update,
// lateUpdate, onDisable (on every deactivation), onDestroy.
class Component : public Object {
public:
    ~Component() override;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Enabled on an active node, started and not being destroyed: only then
    // do animation events and pointer presses reach it.
    bool receivesEvents() const;

    template <class T>
    T* getComponent() const;

    // Routines run to their first wait right away; they belong to this component
    // and end when its node deactivates or is destroyed.
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Deferred to the end of the frame, like node destruction.
    void destroy();

    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(const Collision2D&) {}
    virtual void onTriggerExit2D(const Collision2D&) {}
    // An animation event fired by an animator on this node.
    virtual void onAnimationEvent(std::string_view) {}

    // The host app going to the background (true) and back, gaining or losing
    // focus, and quitting; sent to active, enabled components.
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}

protected:
    Component() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class ComponentRegistry;

    void activate();   // awake if needed, then onEnable
    void deactivate(); // onDisable if enabled, stop routines
    void destroyNow();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;      // between onEnable and onDisable
    bool destroyed_ = false; // destroy requested
    int updateSlot_ = -1;
    bool pendingStart_ = false;
};

} // namespace engine

// Node completes the template members above.
#include "engine/scene/Node.h"
