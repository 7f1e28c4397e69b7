/*
 * Chooses the one sentence that tells the player what to aim for. While a level ahead opens a
 * line, the choice depends on how far off that level is and whether the experience is already
 * complete; otherwise the unlocked lines are searched for a reset, a rebirth or the one to fill
 * next. The sentence comes from the language table and has its placeholders filled in last.
 */
#include "screens/NextGoal.h"

#include <initializer_list>
#include <utility>

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "floor/EngineUI.h"
#include "save/EngineInfo.h"

namespace NextGoal {
namespace {

constexpr int kMaxResets = 3;

// The first level after `level` that opens a line, or null.
const LevelInfo* nextLineLevel(const LevelData& table, int level) {
    // Returns the first match in table order, so the rows must be sorted by rising level for it to
    // be the nearest.
    for (const LevelInfo& row : table.allData)
        if (row.level > level && row.unlockBeltID >= 1) return &row;
    return nullptr;
}

const EngineUI* panelOf(const BeltScroll* floor, int id) {
    if (!floor) return nullptr;
    const auto line = floor->allEngines.find(id);
    return line != floor->allEngines.end() && line->second ? line->second->panel() : nullptr;
}

// Past the last line: a full line to reset, a line to rebirth, or the line
// closest to full among those with resets left.
std::string afterLastLine(const GameMgr& game, const BeltScroll* floor, const GameDataMgr& data) {
    // Zero means no candidate, so line ids must start at 1. Starting the levels at -1 lets a line
    // with no upgrades still qualify.
    int closest = 0, closestLevels = -1;
    for (const auto& [id, info] : *game.engineDic) {
        if (!info || !info->isUnlocked()) continue;
        const EngineUI* panel = panelOf(floor, id);
        // The first line that can be reset or reborn ends the search, whatever the later ones
        // offer.
        if (info->resetCount < kMaxResets && panel && panel->allMax())
            return fillIn(data.getLanguageTxt(kResetLine), {{"{line}", std::to_string(id)}});
        if (panel && panel->canRebirth())
            return fillIn(data.getLanguageTxt(kRebirthLine), {{"{line}", std::to_string(id)}});
        const int levels = info->earnLv + info->productivityLv + info->beltLv;
        // The strict comparison keeps the earlier line on a tie: sums of 40, 55 and 55 pick the
        // second.
        if (info->resetCount < kMaxResets && levels > closestLevels) closest = id, closestLevels = levels;
    }
    if (closest) return fillIn(data.getLanguageTxt(kMaxOutLine), {{"{line}", std::to_string(closest)}});
    return data.getLanguageTxt(kAllDone);
}

} // namespace

std::string fillIn(std::string text, std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [name, value] : values) {
        const std::string key = name;
        // The search resumes behind the inserted value, so a value containing its own key cannot
        // loop forever. In "Lv {level}" with 12, the key is found at 3 and the search goes on from
        // 5.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

std::string text(GameMgr& game, const BeltScroll* floor, const GameDataMgr& data) {
    const LevelData& table = game.levelData();
    const LevelInfo* line = game.level < game.maxLevel ? nextLineLevel(table, game.level) : nullptr;
    if (!line) return afterLastLine(game, floor, data);
    const bool ready = game.needExp <= BigInteger(0);
    const std::string next = std::to_string(game.level + 1);
    const std::string gold = "$" + game.getUnitOnePointString(game.needExp);
    // At level 6, a line opening at 7 is named by its id; one opening at 9 is announced by that
    // level instead.
    if (line->level == game.level + 1) {
        const std::string id = std::to_string(line->unlockBeltID);
        return ready ? fillIn(data.getLanguageTxt(kLevelUpForLine), {{"{line}", id}})
                     : fillIn(data.getLanguageTxt(kLineAtNextLevel), {{"{gold}", gold}, {"{level}", next}, {"{line}", id}});
    }
    const std::string at = std::to_string(line->level);
    return ready ? fillIn(data.getLanguageTxt(kLevelUpLineLater), {{"{lineLevel}", at}})
                 : fillIn(data.getLanguageTxt(kLineLater), {{"{gold}", gold}, {"{level}", next}, {"{lineLevel}", at}});
}

} // namespace NextGoal
