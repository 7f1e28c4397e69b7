/*
 * Picks one upgrade by trying three axes on every unlocked line and keeping the lowest cost per
 * gain. levelOf and gainOf supply an axis's level and added income, and cheaper compares two
 * candidates. The player's gold is not looked at.
 */
#include "driver/UpgradeRule.h"

#include "core/GameMgr.h"
#include "floor/BeltScroll.h"
#include "save/EngineInfo.h"

static_assert(UpgradeRule::kBeltLag < BeltScroll::kMostHiddenLead, "belt speed is bought before a hidden line stops earning");

namespace {

int levelOf(const EngineInfo& e, BeltUpType type) {
    switch (type) {
    case BeltUpType::earn: return e.earnLv;
    case BeltUpType::productivity: return e.productivityLv;
    case BeltUpType::beltSpeed: return e.beltLv;
    }
    // A type outside the three cases counts as full, so best() skips it.
    return UpgradeRule::kMaxLevel;
}

BigInteger gainOf(const EngineInfo& e, BeltUpType type) {
    const BigInteger price = GameMgr::getSellPrice(e.id, e.earnLv);
    // Items a minute the next production level adds, sold at today's price.
    const BigInteger productionStep =
        price * BigInteger(GameMgr::getProductivity(e.productivityLv + 1) - GameMgr::getProductivity(e.productivityLv));
    switch (type) {
    case BeltUpType::earn:
        return (GameMgr::getSellPrice(e.id, e.earnLv + 1) - price) * BigInteger(GameMgr::getProductivity(e.productivityLv));
    case BeltUpType::productivity: return productionStep;
    case BeltUpType::beltSpeed:
        // With production at 40 and the belt at 15 the lead is 25 and the step counts; with the
        // belt at 16 the gain is 0 and best() drops it.
        return e.productivityLv - e.beltLv >= UpgradeRule::kBeltLag ? productionStep : BigInteger(0);
    }
    return BigInteger(0);
}

// cost_a / gain_a < cost_b / gain_b, without division.
bool cheaper(const UpgradeRule::Choice& a, const UpgradeRule::Choice& b) { return a.cost * b.gain < b.cost * a.gain; }

} // namespace

std::optional<UpgradeRule::Choice> UpgradeRule::best(const GameMgr& game) {
    std::optional<Choice> best;
    for (const auto& [id, info] : *game.engineDic) {
        if (!info || !info->isUnlocked()) continue;
        for (BeltUpType type : {BeltUpType::earn, BeltUpType::productivity, BeltUpType::beltSpeed}) {
            const int lv = levelOf(*info, type);
            if (lv >= kMaxLevel) continue;
            Choice c{id, type, GameMgr::getBeltUpNeedGold(id, type, lv), gainOf(*info, type)};
            // cheaper() cross-multiplies, which orders correctly only for positive gains: cost 100
            // for 20 beats cost 90 for 15, as 1500 < 1800. On a tie the earlier candidate stays.
            if (c.gain <= BigInteger(0)) continue;
            if (!best || cheaper(c, *best)) best = c;
        }
    }
    return best;
}
