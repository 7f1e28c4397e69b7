#pragma once
#include <string>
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
    // Why no game can be played on these rows (an experience of 0 or less, an
    // exponent outside 0 to kMaxExpUnit), naming the level; empty when none.
    std::string unplayableReason() const;
    // exp · 1000^expUnit must stay far inside the big integer, which the
    // economy multiplies further.
    static constexpr int kMaxExpUnit = 200;
    // The first row of this level, or null.
    const LevelInfo* getConfigByLv(int Lv) const;
};
