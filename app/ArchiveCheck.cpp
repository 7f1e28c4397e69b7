/*
 * Compares a loaded save with the limits of the level table and returns one sentence for each
 * value out of bounds; an empty list means nothing was found. ArchiveCheck::problems walks the
 * record once, passing line records to checkLine and boosts to checkBuff, and the helpers append
 * to the one vector it owns. The limits must be chosen first: Limits::of derives them from a level
 * table already loaded, while Limits::shipped reads the built package and falls back to fixed
 * defaults. The archive itself is only read.
 */
#include "app/ArchiveCheck.h"

#include <algorithm>
#include <cctype>

#include "config/BuildSettings.h"
#include "core/GameDataUtils.h"
#include "core/LevelData.h"
#include "core/Sheet.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetBundle.h"
#include "engine/storage/BoundedFile.h"

namespace {

using Problems = std::vector<std::string>;

std::string range(long long lo, long long hi) { return "outside " + std::to_string(lo) + ".." + std::to_string(hi); }

// Both bounds are inclusive: for 1..250, a level of 250 passes and 251 gives "level 251 is outside
// 1..250".
void within(Problems& out, const std::string& name, long long value, long long lo, long long hi) {
    if (value < lo || value > hi) out.push_back(name + " " + std::to_string(value) + " is " + range(lo, hi));
}

void notNegative(Problems& out, const std::string& name, long long value) {
    if (value < 0) out.push_back(name + " " + std::to_string(value) + " is negative");
}

// all_of is true for an empty range, so emptiness needs its own test. A sign, a point or a space
// fails. Taking each character as unsigned char keeps isdigit defined for bytes above 127.
bool decimal(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An absent day is accepted; only text that is present and does not parse is reported.
void day(Problems& out, const char* name, const std::optional<std::string>& text) {
    if (text && !GameDataUtils::parseDayString(*text))
        out.push_back(std::string(name) + " " + engine::Log::quote(*text) + " is not a real yyyyMMdd day");
}

void checkLine(int key, const std::shared_ptr<EngineInfo>& line, const ArchiveCheck::Limits& limits, Problems& out) {
    const std::string name = "line " + std::to_string(key);
    // A key out of range does not end the checks, so the record under it is still examined.
    if (key < 1 || key > limits.maxLineId)
        out.push_back(name + " does not exist (lines are 1.." + std::to_string(limits.maxLineId) + ")");
    // Everything below dereferences the record, so a null one has to stop here.
    if (!line) {
        out.push_back(name + " has no record");
        return;
    }
    if (line->id != key) out.push_back(name + " holds the record of line " + std::to_string(line->id));
    if (line->state != EngineInfo::kLocked && line->state != EngineInfo::kUnlocked)
        out.push_back(name + ": state " + std::to_string(line->state) + " is neither 0 (locked) nor 2 (unlocked)");
    const std::pair<const char*, int> axes[] = {
        {"earnLv", line->earnLv}, {"productivityLv", line->productivityLv}, {"beltLv", line->beltLv}};
    for (const auto& [axis, lv] : axes) within(out, name + ": " + axis, lv, 1, ArchiveCheck::kMaxAxisLevel);
    within(out, name + ": resetCount", line->resetCount, 0, ArchiveCheck::kMaxResets);
    notNegative(out, name + ": unlockAdsNum", line->unlockAdsNum);
}

void checkBuff(std::size_t index, const std::shared_ptr<EventBuffInfo>& buff, Problems& out) {
    const std::string name = "boost " + std::to_string(index);
    if (!buff) {
        out.push_back(name + " has no record");
        return;
    }
    // The kind is compared as a number, since a stored value need not match an enumerator. The
    // enumerator ads is the upper bound, so a kind placed after it would be reported until this
    // test moves.
    const int type = static_cast<int>(buff->type);
    if (type < 0 || type > static_cast<int>(gameEventType::ads)) out.push_back(name + ": unknown kind " + std::to_string(type));
    // Accepts 0 <= times <= totalTime: 20 of 20 passes, 30 of 20 is reported. A negative total is
    // reported whatever the time left, as no value satisfies both tests.
    if (buff->times < 0 || buff->times > buff->totalTime)
        out.push_back(name + ": " + std::to_string(buff->times) + " s left of " + std::to_string(buff->totalTime));
}

} // namespace

ArchiveCheck::Limits ArchiveCheck::Limits::of(const LevelData& levels) {
    Limits limits{static_cast<int>(levels.allData.size()), 1};
    // Taking the maximum makes row order irrelevant: unlock ids 0, 2, 0, 3 give 3.
    for (const auto& row : levels.allData) limits.maxLineId = std::max(limits.maxLineId, row.unlockBeltID);
    return limits;
}

ArchiveCheck::Limits ArchiveCheck::Limits::shipped() {
    std::string error;
    const auto bytes = engine::BoundedFile::read(std::filesystem::path(BELTWORKS_BUILD_ASSETS_DIR) / "lvupExp.assetbundle",
                                                 engine::FileKind::AssetPackage, error);
    // Each step runs only if the one before gave a result, so a failure at any point arrives below
    // as an empty sheet.
    const auto bundle = bytes ? engine::AssetBundle::decode(*bytes, error) : nullptr;
    const auto sheet = bundle ? Sheet::fromJson(bundle->mainAsset(), error) : std::nullopt;
    if (!sheet) return Limits{};
    const LevelData levels = LevelData::fromSheet(*sheet);
    // An empty table must not reach of(): it would give a maxLevel of 0, and the range 1..0
    // rejects every level.
    return levels.allData.empty() || !levels.unplayableReason().empty() ? Limits{} : of(levels);
}

std::vector<std::string> ArchiveCheck::problems(const Archive& a, const Limits& limits) {
    Problems out;
    within(out, "level", a.level, 1, limits.maxLevel);
    // Gold is held as text, so only its form is tested here, not its size.
    if (!decimal(a.gold)) out.push_back("gold " + engine::Log::quote(a.gold) + " is not a decimal number");
    if (!decimal(a.needExp)) out.push_back("needExp " + engine::Log::quote(a.needExp) + " is not a decimal number");
    within(out, "lastOffLineTime", a.lastOffLineTime, 0, GameDataUtils::MaxTicks);
    within(out, "guideIndex", a.guideIndex, 0, kMaxGuideIndex);
    const std::pair<const char*, int> counts[] = {
        {"loginNum", a.loginNum},
        {"useBuffNum", a.useBuffNum},
        {"virusAccelerateNum", a.virusAccelerateNum},
        {"productivityAccelerateNum", a.productivityAccelerateNum},
        {"mysteriousGiftNum", a.mysteriousGiftNum},
        {"superAccelerateNum", a.superAccelerateNum},
        {"mysteriousStatueNum", a.mysteriousStatueNum},
        {"rejectEvaluateNum", a.rejectEvaluateNum},
        {"loginDay", a.loginDay},
        {"totalResetCount", a.totalResetCount},
    };
    for (const auto& [name, count] : counts) notNegative(out, name, count);
    day(out, "birthDay", a.birthDay);
    day(out, "preLoginDay", a.preLoginDay);
    // An absent dictionary or boost list is not a problem in itself; only the entries of a present
    // one are checked.
    if (a.engineDic)
        for (const auto& [key, line] : *a.engineDic) checkLine(key, line, limits, out);
    if (a.buffLst)
        for (std::size_t i = 0; i < a.buffLst->size(); ++i) checkBuff(i, (*a.buffLst)[i], out);
    for (const UnknownMember& u : a.unknownMembers)
        if (!u.keepable()) out.push_back("the unknown member " + engine::Log::quote(u.name) + " (" + u.description() +
                                         ") cannot be written back");
    return out;
}
