#pragma once
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/physics/ContactEvent.h"

namespace engine {

// Records Box2D's begin and end notifications. Nothing runs game code from
// inside a step: the world delivers the recorded events once the steps are done.
class ContactListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { record(*contact, true); }
    void EndContact(b2Contact* contact) override { record(*contact, false); }

    std::vector<ContactEvent>& pending() { return pending_; }

private:
    void record(b2Contact& contact, bool begin);
    std::vector<ContactEvent> pending_;
};

} // namespace engine
