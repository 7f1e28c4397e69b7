// Line reset and rebirth: when a line may take them, what they pay and the
// state change itself. The panels and dialogs above ask here, so the rules
// have one home.
#include <algorithm>

#include "core/Config.h"
#include "core/FloorSeam.h"
#include "core/GameMgr.h"
#include "engine/log/Log.h"
#include "engine/scene/Seam.h"

namespace {
constexpr int kRebirthLines = 40; // only these lines can carry rebirths
} // namespace

bool GameMgr::isFullyUpgraded(const EngineInfo& info) {
    return info.earnLv >= kMaxUpgradeLevel && info.productivityLv >= kMaxUpgradeLevel &&
           info.beltLv >= kMaxUpgradeLevel;
}

bool GameMgr::canResetEngine(int id) const {
    const EngineInfo* info = getEngineInfo(id);
    return info && info->resetCount < kMaxResets && isFullyUpgraded(*info);
}

BigInteger GameMgr::resetGoldPrice(int id) const {
    BigInteger price(0);
    for (BeltUpType axis : {BeltUpType::earn, BeltUpType::productivity, BeltUpType::beltSpeed})
        for (int lv = 1; lv < kMaxUpgradeLevel; ++lv) price = price + getBeltUpNeedGold(id, axis, lv);
    return price;
}

void GameMgr::levelsBackToOne(EngineInfo& info) {
    info.earnLv = 1;
    info.productivityLv = 1;
    info.beltLv = 1;
    for (BeltUpType axis : {BeltUpType::beltSpeed, BeltUpType::earn, BeltUpType::productivity})
        engine::Seam<FloorSeam>::get().updateEngine(info.id, axis);
}

void GameMgr::ResetEngine(int id) {
    EngineInfo* info = getEngineInfo(id);
    if (!info) {
        engine::Log::error("reset of line " + std::to_string(id) + ", which has no record");
        return;
    }
    info->resetCount = std::min(info->resetCount + 1, kMaxResets);
    totalResetCount += 1;
    levelsBackToOne(*info);
}

int GameMgr::resetSaleFactor(int resetCount) { return 1 << std::clamp(resetCount, 0, kMaxResets); }

int GameMgr::rebirthCount(int id) {
    const auto& counts = Config::enginRebirthList;
    if (id < 1 || id > kRebirthLines || id > static_cast<int>(counts.size())) return 0;
    return counts[static_cast<std::size_t>(id - 1)];
}

// A rebirth costs what a reset costs: the line climbed to the maximum on all
// three axes once more, and given back. Right after the third reset its levels
// are already 1, so without that price the rebirth would be free; a gold sum
// would only buy the same levels a second way, and this keeps one readiness
// rule, "fully upgraded", for both buttons on the line's panel.
bool GameMgr::canRebirthEngine(int id) const {
    const EngineInfo* info = getEngineInfo(id);
    const bool carries = id >= 1 && id <= kRebirthLines && id <= static_cast<int>(Config::enginRebirthList.size());
    return info && carries && info->resetCount >= kMaxResets && rebirthCount(id) < kMaxRebirths &&
           isFullyUpgraded(*info);
}

bool GameMgr::RebirthEngine(int id) {
    if (!canRebirthEngine(id)) {
        engine::Log::warn("rebirth of line " + std::to_string(id) +
                          " refused: it needs its three resets, a rebirth left and all three upgrades at the maximum");
        return false;
    }
    Config::enginRebirthList[static_cast<std::size_t>(id - 1)] += 1;
    Config::allProfitMutil += 1;
    levelsBackToOne(*getEngineInfo(id));
    // Every line's price carries the rebirths of all lines.
    for (const auto& [other, info] : *engineDic)
        if (info && info->isUnlocked()) engine::Seam<FloorSeam>::get().updateEngine(other, BeltUpType::earn);
    return true;
}
