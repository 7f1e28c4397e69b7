#pragma once
#include "save/RecordFields.h"

// One production line's saved record, shared by the game state and the archive.
#define BELT_ENGINE_INFO_FIELDS(X)                                          \
    X(int, id, 0)             /* 1 = the lowest line */                     \
    X(int, earnLv, 1)                                                       \
    X(int, productivityLv, 1)                                               \
    X(int, beltLv, 1)                                                       \
    X(int, state, 0)          /* 0 offered but locked, 2 unlocked */        \
    X(int, unlockAdsNum, 0)   /* rewarded videos watched towards unlocking */ \
    X(int, resetCount, 0)     /* 0..3 */                                    \
    X(bool, isUnlockBoosterButton, false)

struct EngineInfo {
    BELT_RECORD(BELT_ENGINE_INFO_FIELDS)

    // The values of `state`, as the save stores them.
    static constexpr int kLocked = 0; // offered, not unlocked yet
    static constexpr int kUnlocked = 2;
    bool isUnlocked() const { return state == kUnlocked; }

    bool operator==(const EngineInfo&) const = default;
};
