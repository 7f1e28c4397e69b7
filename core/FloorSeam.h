#pragma once
#include "core/BeltUpType.h"

// What the game state asks of the factory floor, which sits above it.
class FloorSeam {
public:
    static constexpr const char* seamName = "factory floor";
    virtual ~FloorSeam() = default;

    // Offer line `id`, showing `lv` as its unlock level.
    virtual void unlockEngine(int /*id*/, int /*lv*/) {}
    // Redraw one upgrade axis of a line after an upgrade attempt.
    virtual void updateEngine(int /*id*/, BeltUpType /*type*/) {}
};
