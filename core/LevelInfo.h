#pragma once
#include "core/BigInteger.h"

// One player level: the experience to leave it is exp * 1000^expUnit, so the
// mantissa stays a 32-bit int however large the figure grows.
struct LevelInfo {
    int level = 0;
    int exp = 0;
    int expUnit = 0;
    int unlockBeltID = 0; // line offered on reaching this level; 0 or less = none

    BigInteger getExp() const;
};
