/*
 * Leaves combining mantissa and unit into one BigInteger to GameMgr.
 */
#include "core/LevelInfo.h"

#include "core/GameMgr.h"

BigInteger LevelInfo::getExp() const { return GameMgr::getBigInteger(exp, expUnit); }
