/*
 * Moves the player's progress from the archive record into live fields at creation, changes it
 * during play and copies it back when a save is asked for. One macro list of archive fields drives
 * loading, saving and the state dump, with overloads chosen by field type doing the conversions.
 * The line map and boost list are shared with the record rather than copied, so edits to them show
 * in it at once. Earned gold lowers the experience still needed, which permits a level-up, which
 * in turn may offer a new line to the floor. Creation must finish loading before the object
 * registers as the save source.
 */
#include "core/GameMgr.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/GameDataUtils.h"
#include "core/FloorSeam.h"
#include "core/LoginReportSeam.h"
#include "core/RatingPromptSeam.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "save/ArchiveJson.h"
#include "engine/scene/Seam.h"
#include "save/ArchiveMgr.h"

using engine::Log;
using engine::Seam;

namespace {

// A damaged saved number must not stop the game: log it and start from zero.
BigInteger parseSaved(const std::string& text, const char* field) {
    // The constructor throws for malformed text and for a number beyond its 2240 bits; both end in
    // the catch.
    try {
        return BigInteger(text, 10);
    } catch (const std::exception& e) {
        Log::error(std::string("archive ") + field + " " + Log::quote(text) + " unreadable (" + e.what() + "), using 0");
        return BigInteger(0);
    }
}

// Digits grouped by three from the right: "1234567" -> "1,234,567".
void appendGrouped(std::string& out, std::string_view digits) {
    // A comma goes before a digit when a multiple of three digits is left. In "1234567" that is at
    // i = 1 (6 left) and i = 4 (3 left).
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
}

void warnOutOfRange() { Log::warn(">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!"); }

// Calls f(name, game member, record member) for every archive field the game
// state holds live; both sides carry the field's name.
#define BELT_LIVE_FIELD_live(name) f(#name, game.name, record.name);
// Fields marked "kept" expand to nothing, so restore, store and dump skip them; code here reaches
// such fields through archive_ directly.
#define BELT_LIVE_FIELD_kept(name)
// The list's last column is pasted onto the macro name and so picks the live or the kept form.
#define BELT_LIVE_FIELD(type, name, init, where) BELT_LIVE_FIELD_##where(name)
template <class Game, class Record, class F>
void forEachLiveField(Game& game, Record& record, F&& f) {
    BELT_ARCHIVE_FIELDS(BELT_LIVE_FIELD)
}
#undef BELT_LIVE_FIELD
#undef BELT_LIVE_FIELD_kept
#undef BELT_LIVE_FIELD_live

// Record to game state. The map and the list are shared, made first when the record has none.
template <class T>
void restore(T& live, const T& saved, const char*) {
    live = saved;
}
// Overload resolution prefers this to the general template for shared pointers. Creating the
// object in the record first makes both sides point to the same one.
template <class T>
void restore(std::shared_ptr<T>& live, std::shared_ptr<T>& saved, const char*) {
    if (!saved) saved = std::make_shared<T>();
    live = saved;
}
void restore(BigInteger& live, const std::string& saved, const char* name) { live = parseSaved(saved, name); }
void restore(std::string& live, const std::optional<std::string>& saved, const char*) { live = saved.value_or(""); }

// Game state to record.
template <class Live, class Saved>
void store(const Live& live, Saved& saved) {
    // For the map and the list this copies only the pointer, so the record written to shares them
    // too.
    saved = live;
}
void store(const BigInteger& live, std::string& saved) { saved = live.ToString(); }

// A live field in the state dump: big numbers as decimal text, empty line and boost slots left out.
template <class T>
nlohmann::json dumped(const T& live) {
    return live;
}
nlohmann::json dumped(const BigInteger& live) { return live.ToString(); }
nlohmann::json dumped(const std::shared_ptr<EngineDic>& dic) {
    nlohmann::json lines = nlohmann::json::object();
    for (const auto& [id, e] : *dic)
        if (e) lines[std::to_string(id)] = nlohmann::json(ArchiveJson::toJson(*e));
    return lines;
}
nlohmann::json dumped(const std::shared_ptr<BuffList>& lst) {
    nlohmann::json buffs = nlohmann::json::array();
    for (const auto& b : *lst)
        if (b) buffs.push_back(nlohmann::json(ArchiveJson::toJson(*b)));
    return buffs;
}

} // namespace

// Null arguments are replaced by empty objects, because the rest of the class dereferences both
// pointers without a check.
GameMgr::GameMgr(std::shared_ptr<Archive> archive, std::shared_ptr<const LevelData> levelData,
                 std::vector<std::string> units)
    : unitLst(std::move(units)), archive_(std::move(archive)), levelData_(std::move(levelData)) {
    if (!archive_) archive_ = std::make_shared<Archive>();
    if (!levelData_) levelData_ = std::make_shared<LevelData>();
}

// Withdraws the registration made at the end of awake, as this object can no longer supply a save.
GameMgr::~GameMgr() { ArchiveMgr::removeSource(this); }

// ---------------------------------------------------------------- creation

void GameMgr::awake() {
    inst = this;
    // Must come first: the level lookup and the scan of the line map below work on the restored
    // values.
    copyArchive();
    maxLevel = static_cast<int>(levelData_->allData.size());
    // Unlike setLevelRow, this leaves needExp as restored, so experience already earned on the
    // level is not asked for again.
    if (const LevelInfo* row = levelData_->getConfigByLv(level)) {
        curLevelInfo = *row;
        maxExp = row->getExp();
        expUnit = row->expUnit;
    } else {
        Log::error("level " + std::to_string(level) + " is not in the level table");
    }
    // Only raises the value, so it ends as the highest unlocked id or stays at its earlier, higher
    // value.
    for (const auto& [id, info] : *engineDic)
        if (info && info->isUnlocked() && id > maxUnlockEngineID) maxUnlockEngineID = id;

    // The record still holds the previous count here, so the test below takes 0 as a first start.
    loginNum = archive_->loginNum + 1;
    if (archive_->loginNum != 0)
        countLoginDay();
    else
        startNewGame();
    // Comes after startNewGame, which sets lastOffLineTime to now, so a new game has no absence to
    // measure.
    setOfflineSecond();
    if (ArchiveMgr* archives = ArchiveMgr::getInst())
        archives->LoadEnginData(Config::enginRebirthList, Config::allProfitMutil);
    else
        Log::warn("no archive manager: rebirth counts not loaded");
    // Saves may come from now on: everything they write is loaded.
    ArchiveMgr::setSource(this);
    Log::info("game state created: level " + std::to_string(level) + ", login " + std::to_string(loginNum));
}

// The overload of restore is picked by the field's type, so a new archive field of a handled type
// needs no change here.
void GameMgr::copyArchive() {
    forEachLiveField(*this, *archive_, [](const char* name, auto& live, auto& saved) { restore(live, saved, name); });
}

// A returning player: a new local day counts once, and the first week of
// login days is reported.
void GameMgr::countLoginDay() {
    std::string today = GameDataUtils::getCurDayString();
    // Any difference counts as a new day, even when the clock was set back; a second login on the
    // same day changes nothing.
    if (archive_->preLoginDay != today) {
        archive_->loginDay += 1;
        auto birth = GameDataUtils::parseDayString(archive_->birthDay.value_or(""));
        if (!birth) {
            Log::error("archive birthDay \"" + archive_->birthDay.value_or("") + "\" is not a day; login not reported");
        } else {
            // birthDay parses to its local midnight, so this gives whole days: 0 late on the first
            // day, 1 just after the next midnight. The values 0 to 7 are reported.
            auto days = std::chrono::duration_cast<std::chrono::days>(TimeHelper::GetCurrentTime() - *birth).count();
            if (days <= 7)
                Seam<LoginReportSeam>::get().everydayLoginEvent(static_cast<int>(days), level, maxUnlockEngineID);
        }
    }
    archive_->preLoginDay = today;
}

void GameMgr::startNewGame() {
    gold = BigInteger(0);
    lastOffLineTime = GameDataUtils::getCurTicks();
    needExp = curLevelInfo.getExp();
    if (!getEngineInfo(1)) createEngineInfo(1);
    getEngineInfo(1)->state = EngineInfo::kUnlocked;
    archive_->preLoginDay = GameDataUtils::getCurDayString();
    archive_->loginDay = 1;
}

// ---------------------------------------------------------------- frame

void GameMgr::start() {
    playTime = 0;
    startRoutine("playTime", playTimeLoop());
}

// playTime grows by exactly one per pass, so each equality below is met once per start: at 120 and
// at 600 counted seconds.
engine::Routine GameMgr::playTimeLoop() {
    for (;;) {
        co_await engine::waitSeconds(1.0);
        ++playTime;
        RatingPromptSeam& rating = Seam<RatingPromptSeam>::get();
        if (playTime == Config::startEvaluateTime) rating.autoOpenEvaluateUIWait();
        if (playTime == 600) rating.autoOpenEvaluateUI();
    }
}

void GameMgr::update() {
    mLogicScheduler.OnLoginLoop();
    ++mLogicLoopIndex;
    // Once a minute of play by the clock, not by frames: a browser tab may
    // draw half as many as the desktop, and a slow phone fewer still.
    sinceAutosave_ += engine::Runtime::get().time().unscaledDeltaTime();
    // The slack lets a sum of 59.9995 count as a full minute instead of waiting one more frame.
    if (sinceAutosave_ >= kAutosaveSeconds - kAutosaveSlack) {
        // Subtracting keeps the remainder: 60.01 leaves 0.01 for the next minute, so the saves do
        // not drift later.
        sinceAutosave_ -= kAutosaveSeconds;
        if (ArchiveMgr* archives = ArchiveMgr::getInst()) archives->SaveGame();
    }
}

void GameMgr::onApplicationPause(bool paused) { Log::debug(std::string("GameMgr pause: ") + (paused ? "true" : "false")); }
void GameMgr::onApplicationFocus(bool focused) { Log::debug(std::string("GameMgr focus: ") + (focused ? "true" : "false")); }
void GameMgr::onApplicationQuit() { Log::debug("GameMgr quit"); }

// ---------------------------------------------------------------- progress

void GameMgr::addGold(const BigInteger& num, bool exp) {
    // num may be negative; a loss larger than the balance leaves 0. Only gains count as
    // experience, and they are negated because needExp counts down.
    gold = gold + num;
    if (gold < BigInteger(0)) gold = BigInteger(0);
    if (num > BigInteger(0) && exp) addExp(-num);
}

// Negative num is progress. With 500 needed, -800 leaves 0 and the surplus 300 is dropped, not
// carried to the next level.
void GameMgr::addExp(const BigInteger& num) {
    needExp = needExp + num;
    if (needExp < BigInteger(0)) needExp = BigInteger(0);
}

// A price equal to the balance is accepted and leaves 0. On refusal gold is untouched, so callers
// must check the result before handing anything over.
bool GameMgr::buy(const BigInteger& num) {
    if (gold - num < BigInteger(0)) return false;
    gold = gold - num;
    return true;
}

// Restarts the experience count: needExp and maxExp begin equal, which reads as an empty bar.
void GameMgr::setLevelRow(const LevelInfo& row) {
    curLevelInfo = row;
    needExp = row.getExp();
    maxExp = needExp;
    expUnit = row.expUnit;
}

// Offers the row's line if it names one that has no record yet.
bool GameMgr::offerLine(const LevelInfo* row) {
    // Line ids start at 1, so a smaller unlockBeltID names no line. The record check keeps a line
    // from being offered twice.
    if (!row || row->unlockBeltID < 1 || getEngineInfo(row->unlockBeltID)) return false;
    // The record is made before the floor is told, so the floor can already look it up during the
    // call.
    createEngineInfo(row->unlockBeltID);
    Seam<FloorSeam>::get().unlockEngine(row->unlockBeltID, row->level);
    return true;
}

// Raises one level per call and returns false with nothing changed when the level cap or missing
// experience forbids it.
bool GameMgr::upGradeLevel() {
    if (!canUpLevel()) return false;
    level += 1;
    const LevelInfo* row = levelData_->getConfigByLv(level);
    if (row) setLevelRow(*row);
    // Otherwise look up to two rows ahead, so a line is offered (with its
    // unlock level shown) before the level that brings it.
    if (!offerLine(row))
        for (int i = 1; i <= 2; ++i) {
            // On reaching level 5, for example, rows 6 and 7 are tried in turn, and the first that
            // offers a line ends the search.
            const LevelInfo* ahead = levelData_->getConfigByLv(level + i);
            if (!ahead) break;
            if (offerLine(ahead)) break;
        }
    lvOnlineTime = 0;
    return true;
}

float GameMgr::getUpLevelBarValue() const {
    // Both amounts are scaled by the level's unit to fit an int. With maxExp 5,000,000, needExp
    // 2,000,000 and unit 2 this is 3 / 5 = 0.6.
    float earned = static_cast<float>(getIntByUnit(maxExp - needExp, expUnit));
    float full = static_cast<float>(getIntByUnit(maxExp, expUnit));
    // A level row with no experience reads as a full bar rather than NaN.
    return full > 0 ? earned / full : 1.0f;
}

// ---------------------------------------------------------------- line records

EngineInfo* GameMgr::createEngineInfo(int id) {
    // An existing record is returned unchanged, so a repeated call cannot wipe a line's progress.
    if (EngineInfo* existing = getEngineInfo(id)) {
        Log::error("line " + std::to_string(id) + " already has a record");
        return existing;
    }
    auto info = std::make_shared<EngineInfo>();
    info->id = id;
    (*engineDic)[id] = info;
    // The map owns the record; the caller gets a plain pointer that is good only while the entry
    // stays.
    return info.get();
}

// Gives null both for an id without an entry and for an entry whose slot is empty, so one check
// covers both.
EngineInfo* GameMgr::getEngineInfo(int id) const {
    auto found = engineDic->find(id);
    return found == engineDic->end() ? nullptr : found->second.get();
}

// Counts unlocked lines only, whereas getOpenEngineNum counts every map entry, including lines
// merely offered.
int GameMgr::getUnlockEngineNum() const {
    int count = 0;
    for (const auto& [id, info] : *engineDic)
        if (info && info->isUnlocked()) ++count;
    return count;
}

bool GameMgr::isCanUnlockEngine(int id) const {
    const EngineInfo* self = getEngineInfo(id);
    if (self && self->isUnlocked()) return true;
    // A lower line without a record does not block: for id 1 the lookup of id 0 finds nothing and
    // the answer is true.
    const EngineInfo* below = getEngineInfo(id - 1);
    return !below || below->isUnlocked();
}

void GameMgr::checkNextEngineCanUnlock(int curbeltID) {
    // Takes the first fitting row in table order and stops. Unlike offerLine it creates no record
    // and does not ask whether one exists.
    for (const auto& row : levelData_->allData)
        if (row.unlockBeltID > curbeltID && level >= row.level) {
            Seam<FloorSeam>::get().unlockEngine(row.unlockBeltID, row.level);
            return;
        }
}

void GameMgr::sendBeltUpBtnEvent(int id, BeltUpType type) const {
    if (!beltUpBtnEvent.empty()) beltUpBtnEvent.invoke(id, type);
}

// ---------------------------------------------------------------- saving

void GameMgr::save(Archive& a) {
    // Stamped before the copy, so the fields copied next already carry the time of this save.
    lastOffLineTime = GameDataUtils::getCurTicks();
    forEachLiveField(*this, a, [](const char*, const auto& live, auto& saved) { store(live, saved); });
}

// A reference to the global list itself, not a copy, so later rebirths show through it.
const std::vector<int>& GameMgr::rebirthCounts() const { return Config::enginRebirthList; }

nlohmann::json GameMgr::toJson() const {
    // These values are written by hand; the archive's live fields are added below and would
    // replace an entry of the same name.
    nlohmann::json out = {{"maxLevel", maxLevel},
                          {"curLevelInfo",
                           {{"level", curLevelInfo.level},
                            {"exp", curLevelInfo.exp},
                            {"expUnit", curLevelInfo.expUnit},
                            {"unlockBeltID", curLevelInfo.unlockBeltID}}},
                          {"maxExp", maxExp.ToString()},
                          {"expUnit", expUnit},
                          {"maxUnlockEngineID", maxUnlockEngineID},
                          {"lvOnlineTime", lvOnlineTime},
                          {"offLineSecond", offLineSecond},
                          {"offLineBuffSecond", offLineBuffSecond},
                          {"canControl", canControl},
                          {"dragNum", dragNum},
                          {"upEngineNum", upEngineNum},
                          {"playTime", playTime},
                          {"mLogicLoopIndex", mLogicLoopIndex},
                          {"enginRebirthList", Config::enginRebirthList},
                          {"allProfitMutil", Config::allProfitMutil}};
    // The saved fields as the game state holds them; the suffix list, the
    // scratch text and the scheduler are not progress and stay out.
    forEachLiveField(*this, std::as_const(*archive_),
                     [&](const char* name, const auto& live, const auto&) { out[name] = dumped(live); });
    return out;
}

// ---------------------------------------------------------------- number display

BigInteger GameMgr::getBigInteger(int num, int unitNum) { return BigInteger(num) * BigInteger(1000).pow(unitNum); }

int GameMgr::getIntByUnit(const BigInteger& bigNum, int unit) {
    // Truncates: 1,234,567 in unit 1 gives 1234. IntValue wraps, so the unit must be large enough
    // for the quotient to fit 32 bits.
    return (bigNum / BigInteger(1000).pow(unit)).IntValue();
}

// num2 is in thousandths: 200 times 1500 gives 300. Multiplying before dividing keeps the fraction
// that dividing first would lose.
BigInteger GameMgr::Mutil(const BigInteger& num1, const BigInteger& num2) { return num1 * num2 / BigInteger(1000); }

// Each conversion reads the decimal text once; a = number of digit groups of
// three, the leading group possibly shorter.
std::string GameMgr::getUnitString(const BigInteger& bigNum) {
    std::string s = bigNum.ToString();
    std::size_t groups = (s.size() + 2) / 3;
    // The suffix index is groups - 1, so entry 0 serves numbers below 1000. Past the list's end,
    // or with an empty list, the plain digits are returned.
    if (groups - 1 >= unitLst.size()) {
        warnOutOfRange();
        return tmpStr = s;
    }
    // "1234567" has 3 groups, so 7 - 6 = 1 digit stays, followed by suffix 2.
    tmpStr.assign(s, 0, s.size() - 3 * (groups - 1));
    tmpStr += unitLst[groups - 1];
    return tmpStr;
}

std::string GameMgr::getUnitOnePointString(const BigInteger& bigNum) {
    std::string s = bigNum.ToString();
    std::size_t groups = (s.size() + 2) / 3;
    if (groups - 1 >= unitLst.size()) {
        warnOutOfRange();
        return tmpStr = s;
    }
    // lead is 1 to 3, and s[lead] is the first digit cut off. "1234567" gives "1.2" plus suffix 2,
    // while "1050" gives just "1" plus suffix 1.
    std::size_t lead = s.size() - 3 * (groups - 1);
    tmpStr.assign(s, 0, lead);
    // One decimal, cut off rather than rounded, and never a ".0".
    if (s.size() > 3 && s[lead] != '0') {
        tmpStr += '.';
        tmpStr += s[lead];
    }
    tmpStr += unitLst[groups - 1];
    return tmpStr;
}

std::string GameMgr::getUnitSpaceString(const BigInteger& bigNum, int needUnitNum) {
    std::string s = bigNum.ToString();
    // Signed arithmetic matters: asking for more groups than the number has gives a negative
    // count, which falls through to the full digits.
    long hidden = static_cast<long>((s.size() + 2) / 3) - needUnitNum; // trailing groups to hide
    tmpStr.clear();
    // "1234567" with needUnitNum 2 hides one group and gives "1,234" plus suffix 1. When the list
    // has no suffix for the hidden groups, the whole number is shown without a warning.
    if (hidden >= 1 && hidden < static_cast<long>(unitLst.size())) {
        appendGrouped(tmpStr, std::string_view(s).substr(0, s.size() - 3 * static_cast<std::size_t>(hidden)));
        tmpStr += unitLst[static_cast<std::size_t>(hidden)];
    } else {
        appendGrouped(tmpStr, s);
    }
    return tmpStr;
}
