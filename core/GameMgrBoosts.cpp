// Boost records and the absence and its reward: operations of the game state
// on its own records. The screens and the floor show them.
#include <algorithm>

#include "core/Config.h"
#include "core/GameDataUtils.h"
#include "core/GameMgr.h"
#include "engine/log/Log.h"

namespace {
constexpr int kEventBuffSeconds = 60;
} // namespace

// ---------------------------------------------------------------- boosts

EventBuffInfo* GameMgr::createBuff(gameEventType type) {
    // Only these three timed types can be created here; for others, ads included, nothing is
    // stored and the caller gets null.
    if (type != gameEventType::virusAccelerate && type != gameEventType::productivityAccelerate &&
        type != gameEventType::mysteriousGift)
        return nullptr;
    auto info = std::make_shared<EventBuffInfo>(EventBuffInfo{type, kEventBuffSeconds, kEventBuffSeconds});
    buffLst->push_back(info);
    // The list keeps ownership, so this pointer is borrowed and must not be used after removeBuff
    // or setOfflineSecond has dropped the record.
    return info.get();
}

EventBuffInfo* GameMgr::createBuffByAds(int times) {
    auto info = std::make_shared<EventBuffInfo>(EventBuffInfo{gameEventType::ads, times, times});
    buffLst->push_back(info);
    return info.get();
}

EventBuffInfo* GameMgr::getEventBuffByType(gameEventType type) const {
    for (const auto& info : *buffLst)
        if (info && info->type == type) return info.get();
    return nullptr;
}

void GameMgr::removeBuff(const EventBuffInfo* info) {
    std::erase_if(*buffLst, [info](const auto& held) { return held.get() == info; });
}

// One type-to-member mapping serves both addBuffNum and getBuffNum; ads lands in default, so
// adding to it does nothing and reading it gives 0.
int GameMgr::* GameMgr::buffCounter(gameEventType type) {
    switch (type) {
    case gameEventType::virusAccelerate: return &GameMgr::virusAccelerateNum;
    case gameEventType::productivityAccelerate: return &GameMgr::productivityAccelerateNum;
    case gameEventType::mysteriousGift: return &GameMgr::mysteriousGiftNum;
    case gameEventType::superAccelerate: return &GameMgr::superAccelerateNum;
    case gameEventType::mysteriousStatue: return &GameMgr::mysteriousStatueNum;
    default: return nullptr;
    }
}

void GameMgr::addBuffNum(gameEventType type) {
    if (auto counter = buffCounter(type)) this->*counter += 1;
}

int GameMgr::getBuffNum(gameEventType type) const {
    auto counter = buffCounter(type);
    return counter ? this->*counter : 0;
}

// ---------------------------------------------------------------- offline earnings

void GameMgr::setOfflineSecond() {
    const std::int64_t now = GameDataUtils::getCurTicks();
    // Wide arithmetic: a damaged stamp may lie anywhere in the 64-bit range.
    const __int128 seconds = (static_cast<__int128>(now) - lastOffLineTime) / GameDataUtils::TicksPerSecond;
    // Clamped before the narrowing cast, since an out-of-range value would wrap and could turn a
    // huge absence into a small or negative one.
    const int absence = static_cast<int>(std::clamp<__int128>(seconds, INT32_MIN, INT32_MAX));
    // Both fields are set before the early return, so a short or negative absence shows in them
    // although the stamp and the boosts stay untouched.
    offLineSecond = absence;
    offLineBuffSecond = absence;
    engine::Log::debug(">>>>>>>>>>>>>>>>>setOfflineSecond:" + std::to_string(absence));
    // Short breaks and a clock set back change nothing.
    if (absence < Config::offlineEarnSecond) return;

    // The standing doubled price doubles the part of the absence it still
    // covers; a damaged negative time covers nothing.
    for (auto it = buffLst->rbegin(); it != buffLst->rend(); ++it)
        if (*it && (*it)->type == gameEventType::ads) {
            // For an absence of 3600, times 600 covers 600 and gives 4200, while times 7200 covers
            // only 3600 and gives 7200.
            const std::int64_t covered = std::clamp<std::int64_t>((*it)->times, 0, absence);
            offLineBuffSecond = static_cast<int>(std::min<std::int64_t>(std::int64_t{absence} + covered, INT32_MAX));
            break;
        }
    // Moving the stamp keeps a second call from counting the same absence again.
    lastOffLineTime = now;
    // Timed boosts end with the absence; the standing one only loses its seconds.
    for (auto i = buffLst->size(); i-- > 0;) {
        // Walking down from the end, an erase shifts only entries already visited. The reference
        // points into the vector, so it must not be used after the erase.
        const auto& info = (*buffLst)[i];
        if (info && info->type == gameEventType::ads) {
            // With an absence of 3600, times 7200 leaves 3600 and stays, 3600 stays with 0, and
            // 600 leaves -3000 and is erased.
            const std::int64_t left = std::int64_t{info->times} - absence;
            if (left >= 0) {
                info->times = static_cast<int>(left);
                continue;
            }
        }
        buffLst->erase(buffLst->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

BigInteger GameMgr::getOffLineGold(int times) const {
    for (auto it = engineDic->rbegin(); it != engineDic->rend(); ++it) {
        const EngineInfo* info = it->second.get();
        if (!info || !info->isUnlocked()) continue;
        // Only the last unlocked line in dictionary order earns. Dividing last loses least to
        // truncation: price 100, productivity level 1 and times 60 give 100 * 20 * 60 / 240 = 500,
        // where dividing before the times factor would give 480.
        return getSellPrice(info->id, info->earnLv) * BigInteger(6 * info->productivityLv + 14) * BigInteger(times) /
               BigInteger(240);
    }
    return BigInteger(0);
}
