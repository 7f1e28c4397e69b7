#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// Engine-internal state of one timer; game code holds a Timer handle.
struct TimerEntry {
    Ref<Object> owner;
    bool hasOwner = false;
    double interval = 0;
    int remaining = -1; // ticks still to run; -1 forever
    double elapsed = 0;
    bool unscaled = false;
    bool paused = false;
    bool dead = false;
    std::function<void()> callback;
    std::int64_t createdFrame = 0;

    bool ownerLost() const { return hasOwner && !owner; }
    bool live() const { return !dead && !ownerLost(); }
};

} // namespace engine
