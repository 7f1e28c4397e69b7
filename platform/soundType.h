#pragma once

// The game's sound effects; the numbers are what callers pass.
enum class soundType : int {
    fashe = 0,
    huishou = 1,
    pengzhuang = 2,
    xiaohui = 3,
    thunder = 4,
    dogEat = 5,
    buttonClick = 6,
    timeDown = 7,
    scoreRoll = 8,
    getGold = 9,
};
