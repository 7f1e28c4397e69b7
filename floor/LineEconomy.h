#pragma once
#include "core/BeltUpType.h"
#include "core/BigInteger.h"

// The line formulas the floor needs from the game state: price per sale,
// items per minute, belt velocity, upgrade cost and the upgrade itself. They
// move into GameMgr with the platform work; until then the floor computes
// them here with the very same rules.
namespace LineEconomy {
// Gold per item on line `id` at earnings level `lv`, before the line's own factors.
BigInteger getSellPrice(int id, int lv);
// Items per minute at a productivity level: 6 lv + 14.
int getProductivity(int lv);
// Belt velocity at a belt level, negative forward: -0.038 lv - 0.6 in floats.
float getBeltSpeed(int lv);
BigInteger getBeltUpNeedGold(int id, BeltUpType type, int lv);
// Pays `gold` and raises the axis by `upLvNum` levels, then refreshes the line.
void upGradeEngine(int id, BeltUpType type, int upLvNum, const BigInteger& gold);
} // namespace LineEconomy
