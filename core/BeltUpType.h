#pragma once

// The three upgrade axes of a line.
enum class BeltUpType : int {
    earn = 0,
    productivity = 1,
    beltSpeed = 2,
};
