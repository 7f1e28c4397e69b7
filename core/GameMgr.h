#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/BeltUpType.h"
#include "core/BigInteger.h"
#include "save/gameEventType.h"
#include "core/LevelData.h"
#include "core/LevelInfo.h"
#include "core/LogicScheduler.h"
#include "core/Multicast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "save/Archive.h"
#include "save/ArchiveSource.h"

// The player's progress while the game scene runs: gold, level, experience
// still needed, line records and boosts. It fills itself from the archive
// when created, drives the logic frame clock and its scheduler, and shows
// big numbers with unit suffixes.
class GameMgr : public engine::Component, public ArchiveSource {
public:
    // The archive record the game state copies (it shares the line map and
    // boost list with it), the level table and the suffix list.
    GameMgr(std::shared_ptr<Archive> archive, std::shared_ptr<const LevelData> levelData,
            std::vector<std::string> units);
    ~GameMgr() override;

    static GameMgr* getInst() { return inst.get(); }

    // --- progress
    void addGold(const BigInteger& num, bool exp = true);
    void addExp(const BigInteger& num);
    bool buy(const BigInteger& num);
    bool canBuy(const BigInteger& num) const { return num <= gold; }
    bool canUpLevel() const { return level < maxLevel && needExp <= BigInteger(0); }
    bool upGradeLevel();
    bool canAdsUpLevel() const { return level % 4 == 0 && level > 11; }
    float getUpLevelBarValue() const;

    // --- line economics (GameMgrEconomy.cpp)
    // Gold per item sold on line `id` at earnings level `lv`, before the line's own sale factors.
    static BigInteger getSellPrice(int id, int lv);
    // Items per minute at productivity level `lv`.
    static int getProductivity(int lv);
    // Belt velocity at belt level `lv`: negative, the belts run that way.
    static float getBeltSpeed(int lv);
    // A line's price factor after `rebirths` rebirths: 1, 10, 50, 100.
    static int rebirthPriceFactor(int rebirths);
    // Gold to raise one axis of line `id` from `lv` to `lv` + 1.
    static BigInteger getBeltUpNeedGold(int id, BeltUpType type, int lv);
    // Pays `gold` for `upLvNum` levels of one axis at once.
    void upGradeEngine(int id, BeltUpType type, int upLvNum, const BigInteger& gold);

    // --- line records
    EngineInfo* createEngineInfo(int id);
    EngineInfo* getEngineInfo(int id) const;
    bool isMaxUnlockEngine(int id) const { return id == maxUnlockEngineID; }
    int getOpenEngineNum() const { return static_cast<int>(engineDic->size()); }
    int getCanUnlockEngineNum() const { return getOpenEngineNum(); }
    int getUnlockEngineNum() const;
    bool isCanUnlockEngine(int id) const;
    void checkNextEngineCanUnlock(int curbeltID);

    // --- what the rest of the game changes in the state
    // Line `id` works; the top working line is the floor's newest.
    void setMaxUnlockEngineID(int id) { maxUnlockEngineID = id; }
    void markOldPlayer() { isNewPlayer = false; }
    // The tutorial reached step `index`.
    void setGuideIndex(int index) { guideIndex = index; }
    // A modal dialog takes the touches from the floor while it is shown.
    void setCanControl(bool can) { canControl = can; }
    void agreeSecret() { secretAgree = true; }
    // The offline earnings were offered; the absence is used up.
    void clearOffLineSecond() { offLineSecond = offLineBuffSecond = 0; }
    void setPreAutoOpenEvaluateTime(const std::string& day) { preAutoOpenEvaluateTime = day; }
    // The player rated the game (never asked again automatically), or put the request off.
    void markRated() { isEvaluate = true; }
    void rejectRating() { ++rejectEvaluateNum; }
    // Time spent on the current level, counted by the top bar.
    void addLvOnlineTime(float seconds) { lvOnlineTime += seconds; }
    void resetLvOnlineTime() { lvOnlineTime = 0; }
    void countDrag() { ++dragNum; }
    // The counters of the leaving report cover the span since the app last left.
    void resetLeaveCounters() { upEngineNum = dragNum = 0; }

    // --- boosts (GameMgrBoosts.cpp)
    // A 60-second record for the event kinds 1 to 3; none for other kinds.
    EventBuffInfo* createBuff(gameEventType type);
    // The standing doubled price, `times` seconds long.
    EventBuffInfo* createBuffByAds(int times);
    EventBuffInfo* getEventBuffByType(gameEventType type) const;
    void removeBuff(const EventBuffInfo* info);
    // Taken events per kind (1 to 5); other kinds count nothing.
    void addBuffNum(gameEventType type);
    int getBuffNum(gameEventType type) const;

    // --- offline earnings (GameMgrBoosts.cpp)
    // Measures the absence since the last save and settles the boosts for it.
    void setOfflineSecond();
    // A quarter of the best unlocked line's sale income over `times` seconds.
    BigInteger getOffLineGold(int times) const;

    // --- line reset and rebirth (GameMgrResets.cpp)
    static constexpr int kMaxUpgradeLevel = 100; // of every axis
    static constexpr int kMaxResets = 3;
    static constexpr int kMaxRebirths = 3;
    // All three axes at the maximum level.
    static bool isFullyUpgraded(const EngineInfo& info);
    // Line `id` is fully upgraded and has resets left.
    bool canResetEngine(int id) const;
    // A reset paid with gold instead of a video costs what the line's three
    // upgrades cost from level 1 to the top: the gold a player who never
    // watches one has piled up by then, spent on the same lasting bonus.
    BigInteger resetGoldPrice(int id) const;
    // Levels back to 1; the line's reset count (up to 3) and the total go up.
    void ResetEngine(int id);
    // A line's own sale factor after `resetCount` resets: 1, 2, 4, 8.
    static int resetSaleFactor(int resetCount);
    // Percent of its price that every sale gets after `totalResets` resets over all lines: 100, plus 2 a reset.
    static int resetProfitPercent(int totalResets) { return 100 + 2 * totalResets; }
    // Rebirths of line `id` so far; 0 for a line that carries none.
    static int rebirthCount(int id);
    // Line `id` has had its three resets, has rebirths left and is fully upgraded again.
    bool canRebirthEngine(int id) const;
    // The rebirth, when it can be taken: the line's price factor and every
    // line's price go up, its levels back to 1. Refused with a log line otherwise.
    bool RebirthEngine(int id);

    // --- notifications
    Multicast<int, BeltUpType> beltUpBtnEvent;
    Multicast<const std::string&> languageEvent;
    void sendBeltUpBtnEvent(int id, BeltUpType type) const;

    // --- saving
    // Copies the archive's live fields into the record and stamps lastOffLineTime.
    void save(Archive& archive) override;
    const std::vector<int>& rebirthCounts() const override;
    // The state for `sim --dump-state`: field names as keys, big numbers as decimal text.
    nlohmann::json toJson() const;

    // --- number display
    static BigInteger getBigInteger(int num, int unitNum);
    static int getIntByUnit(const BigInteger& bigNum, int unit);
    static BigInteger Mutil(const BigInteger& num1, const BigInteger& num2);
    std::string getUnitString(const BigInteger& bigNum);
    std::string getUnitOnePointString(const BigInteger& bigNum);
    std::string getUnitSpaceString(const BigInteger& bigNum, int needUnitNum);

    // --- clock
    int logicLoopIndex() const { return mLogicLoopIndex; }
    LogicScheduler& scheduler() { return mLogicScheduler; }
    const LevelData& levelData() const { return *levelData_; }
    Archive& archive() const { return *archive_; }

    // Fields, named as the rest of the game refers to them.
    int level = 1;
    int maxLevel = 0;
    LevelInfo curLevelInfo;
    BigInteger gold;
    BigInteger needExp;
    BigInteger maxExp;
    int expUnit = 0;
    std::shared_ptr<EngineDic> engineDic;
    std::shared_ptr<BuffList> buffLst;
    int maxUnlockEngineID = 1;
    int loginNum = 1;
    std::int64_t lastOffLineTime = 0;
    float lvOnlineTime = 0;
    std::vector<std::string> unitLst;
    int offLineSecond = 0;
    int offLineBuffSecond = 0;
    int guideIndex = 0;
    int useBuffNum = 0;
    bool secretAgree = false;
    int virusAccelerateNum = 0;
    int productivityAccelerateNum = 0;
    int mysteriousGiftNum = 0;
    int superAccelerateNum = 0;
    int mysteriousStatueNum = 0;
    bool isEvaluate = false;
    std::string preAutoOpenEvaluateTime;
    int rejectEvaluateNum = 0;
    int totalResetCount = 0;
    bool isNewPlayer = true;
    std::string tmpStr; // scratch of the number display
    bool canControl = true;
    int dragNum = 0;
    int upEngineNum = 0;
    int playTime = 0;

    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void copyArchive();
    static int GameMgr::*buffCounter(gameEventType type);
    void countLoginDay();
    void startNewGame();
    void setLevelRow(const LevelInfo& row);
    bool offerLine(const LevelInfo* row);
    // Levels back to 1 and the floor redrawn, as a reset and a rebirth leave a line.
    void levelsBackToOne(EngineInfo& info);
    engine::Routine playTimeLoop();

    inline static engine::Ref<GameMgr> inst;

    std::shared_ptr<Archive> archive_;
    std::shared_ptr<const LevelData> levelData_;
    LogicScheduler mLogicScheduler{this};
    int mLogicLoopIndex = 0;
    static constexpr double kAutosaveSeconds = 60;
    static constexpr double kAutosaveSlack = 1e-3; // frame times are floats: 3600 of 1/60 s add up to a hair either side of 60
    double sinceAutosave_ = 0;
};
