/*
 * Computes a line's prices and rates from its id and levels, and carries out a paid upgrade. The
 * formulas keep no state; upGradeEngine changes the levels held by GameMgr and then has BeltScroll
 * refresh the line.
 */
#include "floor/LineEconomy.h"

#include <cstdint>

#include "core/Config.h"
#include "core/GameMgr.h"
#include "floor/BeltScroll.h"

namespace {
// An id outside the list or above 40 gets the neutral factor 1.
int rebirthFactor(int id) {
    const auto& list = Config::enginRebirthList;
    if (id < 1 || id > static_cast<int>(list.size()) || id > 40) return 1;
    switch (list[static_cast<std::size_t>(id - 1)]) {
    case 1: return 10;
    case 2: return 50;
    case 3: return 100;
    default: return 1;
    }
}
} // namespace

BigInteger LineEconomy::getSellPrice(int id, int lv) {
    const int p = lv * rebirthFactor(id) * 100;
    BigInteger base = id <= 1 ? BigInteger(p) : BigInteger(p) * BigInteger(10).pow(id - 1);
    return base + GameMgr::Mutil(base, BigInteger(Config::allProfitMutil * 20));
}

int LineEconomy::getProductivity(int lv) { return 6 * lv + 14; }

float LineEconomy::getBeltSpeed(int lv) { return static_cast<float>(lv) * -0.038f + -0.6f; }

BigInteger LineEconomy::getBeltUpNeedGold(int id, BeltUpType type, int lv) {
    static constexpr int coefficients[3][3] = {{10, 50, 250}, {8, 20, 200}, {8, 10, 50}};
    // BeltUpType's numeric value picks the row, so the enum's order and the table must stay in
    // step.
    const int* k = coefficients[static_cast<int>(type)];
    const float square = static_cast<float>(lv) * static_cast<float>(lv);
    const float sum = static_cast<float>(k[0]) * square + static_cast<float>(k[1] * lv) + static_cast<float>(k[2]);
    const BigInteger base(static_cast<long long>(static_cast<std::int64_t>(sum)));
    return id <= 1 ? base : base * BigInteger(10).pow(id);
}

void LineEconomy::upGradeEngine(int id, BeltUpType type, int upLvNum, const BigInteger& gold) {
    GameMgr* gm = GameMgr::getInst();
    EngineInfo* info = gm ? gm->getEngineInfo(id) : nullptr;
    if (!info) return;
    // The level rises only if buy succeeds.
    if (gm->buy(gold)) {
        int& lv = type == BeltUpType::earn ? info->earnLv
                  : type == BeltUpType::productivity ? info->productivityLv
                                                     : info->beltLv;
        lv += upLvNum;
    }
    if (upLvNum == 1) ++gm->upEngineNum;
    if (BeltScroll* floor = BeltScroll::getInst()) floor->updateEngine(id, type);
}
