// Line economics of the game state: sale price, production rate, belt speed,
// upgrade cost and the upgrade itself. Closed forms, recomputed on demand.
#include <cstdint>

#include "core/Config.h"
#include "core/FloorSeam.h"
#include "core/GameMgr.h"
#include "engine/log/Log.h"
#include "engine/scene/Seam.h"

namespace {

// The price product is 32-bit, as the saved balance of the game expects;
// wrap explicitly rather than overflow.
std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

struct CostCoefficients {
    float a;
    int b;
    float c;
};

CostCoefficients coefficients(BeltUpType type) {
    switch (type) {
    case BeltUpType::earn: return {10, 50, 250};
    case BeltUpType::productivity: return {8, 20, 200};
    case BeltUpType::beltSpeed: return {8, 10, 50};
    }
    return {10, 50, 250};
}

} // namespace

// Each rebirth of a line multiplies its price; counts past three leave it alone.
int GameMgr::rebirthPriceFactor(int rebirths) {
    switch (rebirths) {
    case 1: return 10;
    case 2: return 50;
    case 3: return 100;
    default: return 1;
    }
}

BigInteger GameMgr::getSellPrice(int id, int lv) {
    const std::int32_t p = wrap32(static_cast<std::int64_t>(lv) * rebirthPriceFactor(rebirthCount(id)) * 100);
    // Each line is ten times the one below it.
    const BigInteger base = id >= 2 ? BigInteger(p) * BigInteger(10).pow(id - 1) : BigInteger(p);
    // Every rebirth anywhere adds 2 % to every line.
    return base + Mutil(base, BigInteger(Config::allProfitMutil * 20));
}

int GameMgr::getProductivity(int lv) { return 6 * lv + 14; }

float GameMgr::getBeltSpeed(int lv) {
    // Single precision on purpose: the belts were tuned with these float values.
    return static_cast<float>(lv) * -0.038f + -0.6f;
}

BigInteger GameMgr::getBeltUpNeedGold(int id, BeltUpType type, int lv) {
    const CostCoefficients k = coefficients(type);
    // Float evaluation in this order; for levels up to 100 every step is exact.
    const float square = static_cast<float>(lv) * static_cast<float>(lv);
    const float sum = k.a * square + static_cast<float>(k.b * lv) + k.c;
    const BigInteger base(static_cast<long long>(static_cast<std::int64_t>(sum)));
    // From line 2 on each line costs ten times the one below, and line 2 a hundred times line 1.
    return id >= 2 ? base * BigInteger(10).pow(id) : base;
}

void GameMgr::upGradeEngine(int id, BeltUpType type, int upLvNum, const BigInteger& gold) {
    EngineInfo* info = getEngineInfo(id);
    if (!info) {
        engine::Log::error("upGradeEngine: no line " + std::to_string(id));
        return;
    }
    if (buy(gold)) {
        switch (type) {
        case BeltUpType::earn: info->earnLv += upLvNum; break;
        case BeltUpType::productivity: info->productivityLv += upLvNum; break;
        case BeltUpType::beltSpeed: info->beltLv += upLvNum; break;
        }
    }
    // Attempts count and the floor redraws even when the payment failed.
    if (upLvNum == 1) ++upEngineNum;
    engine::Seam<FloorSeam>::get().updateEngine(id, type);
}
