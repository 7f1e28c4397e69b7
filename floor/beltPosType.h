#pragma once

// Which belt of its line an item is on.
enum class beltPosType : int {
    beltOne = 0,
    beltTwo = 1,
};
