#pragma once
#include <vector>

#include "core/LevelInfo.h"
#include "core/Sheet.h"

// The player-level table; its row count is the highest level.
class LevelData {
public:
    std::vector<LevelInfo> allData;

    // Columns: level, exp, expUnit, unlockBeltID. A row whose level, exp or
    // expUnit is not a number is logged and left out; a blank unlock cell means none.
    static LevelData fromSheet(const Sheet& sheet);
    // The first row of this level, or null.
    const LevelInfo* getConfigByLv(int Lv) const;
};
