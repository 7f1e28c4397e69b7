#pragma once

namespace engine {

// How a looping tween starts its next cycle.
enum class LoopType {
    Restart,     // jump back to the start value
    Yoyo,        // play backwards to the start, then forwards again
    Incremental, // continue from the end value by the same change
};

} // namespace engine
