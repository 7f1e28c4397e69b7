#pragma once

// Kinds of boosts and random events; the numbers are stored in saves.
enum class gameEventType : int {
    none = 0,
    virusAccelerate = 1,
    productivityAccelerate = 2,
    mysteriousGift = 3,
    superAccelerate = 4,
    mysteriousStatue = 5,
    ads = 6,
};
