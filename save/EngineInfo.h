#pragma once

// One production line's saved record, shared by the game state and the archive.
struct EngineInfo {
    int id = 0;             // 1 = the lowest line
    int earnLv = 1;
    int productivityLv = 1;
    int beltLv = 1;
    int state = 0;          // 0 offered but locked, 2 unlocked
    int unlockAdsNum = 0;   // rewarded videos watched towards unlocking
    int resetCount = 0;     // 0..3
    bool isUnlockBoosterButton = false;

    bool operator==(const EngineInfo&) const = default;
};
