/*
 * Drives the game state through gold, experience, levels, line records, notifications, play time,
 * saving and login days. Tests call create() to start a game from the fixture's archive, then act
 * on the returned object and read its fields. A test that needs a particular save edits archive
 * first, because starting the game reads it; relaunch() starts the game again from what the run
 * before left. The fixture's lists offered and loginReports gather what the game announces on the
 * way, so a test can compare them with an expected sequence.
 */
#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "core/GameDataUtils.h"
#include "core/RatingPromptSeam.h"
#include "save/ArchiveJson.h"
#include "save/SaveSamples.h"

using namespace std::chrono;

namespace {

using coretest::GameMgrFixture;
using coretest::LogCapture;

// Takes decimal text because the amounts passed here, such as 10^21, do not fit in a 64-bit
// integer.
BigInteger big(const char* text) { return BigInteger(text, 10); }

class GameMgrProgress : public GameMgrFixture {};

TEST_F(GameMgrProgress, NewGameStartsAtLevelOneWithLineOneUnlocked) {
    GameMgr& g = create();
    EXPECT_EQ(GameMgr::getInst(), &g);
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.maxLevel, 8);
    EXPECT_EQ(g.gold, BigInteger(0));
    EXPECT_EQ(g.needExp, BigInteger(100));
    EXPECT_EQ(g.maxExp, BigInteger(100));
    EXPECT_EQ(g.loginNum, 1);
    EXPECT_EQ(g.maxUnlockEngineID, 1);
    EXPECT_NEAR(double(g.lastOffLineTime), double(GameDataUtils::getCurTicks()), 1e7) << "now, in ticks";
    ASSERT_EQ(g.engineDic->size(), 1u);
    EXPECT_EQ(*g.getEngineInfo(1), (EngineInfo{1, 1, 1, 1, 2, 0, 0, false}));
    // Both sides are pointers, so equality means one and the same map, not two maps with equal
    // contents.
    EXPECT_EQ(g.engineDic, archive->engineDic) << "the archive shares the line map";
    EXPECT_EQ(archive->loginDay, 1);
    EXPECT_EQ(archive->preLoginDay, "20240310");
}

TEST_F(GameMgrProgress, GoldAndExperienceClampAtZero) {
    // needExp is the experience still missing, so earning lowers it: in the last row 10 gold takes
    // it from 30 to 20.
    struct Case { int gold, needExp, add; bool exp; int goldAfter, needExpAfter; };
    const Case cases[] = {
        {0, 30, 100, true, 100, 0},    // experience stops at 0, not -70
        {200, 30, -500, true, 0, 30},  // a negative amount never earns experience
        {0, 30, 100, false, 100, 30},  // rewards that do not count as earnings
        {5, 30, 10, true, 15, 20},
    };
    GameMgr& g = create();
    for (const auto& c : cases) {
        g.gold = BigInteger(c.gold);
        g.needExp = BigInteger(c.needExp);
        g.addGold(BigInteger(c.add), c.exp);
        EXPECT_EQ(g.gold, BigInteger(c.goldAfter)) << c.add;
        EXPECT_EQ(g.needExp, BigInteger(c.needExpAfter)) << c.add;
    }
    // The last case left needExp at 20, and a change of -1000 stops at 0 instead of reaching -980.
    g.addExp(BigInteger(-1000));
    EXPECT_EQ(g.needExp, BigInteger(0));
}

TEST_F(GameMgrProgress, BuyNeedsTheWholePrice) {
    GameMgr& g = create();
    // As a double, 10^21 and 10^21 + 1 would be the same number; refusing the higher price below
    // needs exact arithmetic.
    g.gold = big("1000000000000000000000");
    EXPECT_TRUE(g.canBuy(big("1000000000000000000000")));
    EXPECT_FALSE(g.buy(big("1000000000000000000001")));
    EXPECT_EQ(g.gold, big("1000000000000000000000"));
    EXPECT_TRUE(g.buy(big("1000000000000000000000")));
    EXPECT_EQ(g.gold, BigInteger(0));
    EXPECT_FALSE(g.canBuy(BigInteger(1)));
}

TEST_F(GameMgrProgress, LevelUpOffersLinesAtTheirLevelOrUpToTwoRowsEarly) {
    GameMgr& g = create();
    EXPECT_FALSE(g.upGradeLevel()) << "experience still missing";
    struct Step { int level; std::vector<std::pair<int, int>> offered; };
    const Step steps[] = {
        {2, {{2, 2}}},  // the row's own line
        {3, {{3, 5}}},  // nothing on row 3 or 4: row 5's line, two rows ahead
        {4, {}},        // row 5's line already offered, row 6 brings nothing
        {5, {{4, 7}}},  // own line exists: row 7's line, two rows ahead
        {6, {}},
        {7, {}},
        {8, {}},        // last level: no rows to look at
    };
    for (const auto& step : steps) {
        // Emptied at every step, so a line offered a second time at a later level would show up as
        // a mismatch.
        offered.clear();
        g.needExp = BigInteger(0);
        // Any value other than 0 would do; it makes the reset by the level-up visible.
        g.lvOnlineTime = 12;
        ASSERT_TRUE(g.upGradeLevel()) << step.level;
        EXPECT_EQ(g.level, step.level);
        EXPECT_EQ(offered, step.offered) << "level " << step.level;
        EXPECT_EQ(g.curLevelInfo.level, step.level);
        // The new level starts with the full experience of its own row still to earn.
        EXPECT_EQ(g.needExp, g.levelData().getConfigByLv(step.level)->getExp());
        EXPECT_EQ(g.maxExp, g.needExp);
        EXPECT_EQ(g.lvOnlineTime, 0);
    }
    EXPECT_EQ(g.getEngineInfo(4)->state, EngineInfo::kLocked) << "offered lines start locked";
    EXPECT_EQ(g.getOpenEngineNum(), 4);
    EXPECT_EQ(g.getUnlockEngineNum(), 1);
    // With no experience missing, the refusals below can come only from having reached maxLevel.
    g.needExp = BigInteger(0);
    EXPECT_FALSE(g.canUpLevel());
    EXPECT_FALSE(g.upGradeLevel()) << "the last level";
    EXPECT_EQ(g.level, 8);
}

TEST_F(GameMgrProgress, FreeLevelUpEveryFourthLevelFromTwelve) {
    GameMgr& g = create();
    for (auto [level, offer] : {std::pair{8, false}, {11, false}, {12, true}, {13, false}, {16, true}, {20, true}}) {
        // Set directly, past the fixture's last level of 8. Level 8 is a multiple of four but lies
        // below twelve, so it gets no offer.
        g.level = level;
        EXPECT_EQ(g.canAdsUpLevel(), offer) << level;
    }
}

TEST_F(GameMgrProgress, ExperienceBarWorksInTheRowsThousandsGroups) {
    GameMgr& g = create();
    g.needExp = BigInteger(0);
    g.upGradeLevel(); // level 2: 5000 in units of a thousand
    // Without a second argument the gold counts as earnings, so 1001 of the 5000 are still
    // missing. The exact share would be 0.7998, but 3999 holds only 3 whole thousands, and 3 / 5
    // gives 0.6.
    g.addGold(BigInteger(3999));
    EXPECT_FLOAT_EQ(g.getUpLevelBarValue(), 0.6f) << "3 of 5 whole thousands earned";
}

TEST_F(GameMgrProgress, LineRecordsAndUnlockRules) {
    GameMgr& g = create();
    g.createEngineInfo(2);
    LogCapture log;
    // The refused call hands back the existing record, so a caller gets a usable pointer either
    // way.
    EXPECT_EQ(g.createEngineInfo(2), g.getEngineInfo(2)) << "a second record for a line is refused";
    EXPECT_TRUE(log.contains("line 2 already has a record"));
    EXPECT_EQ(g.getEngineInfo(9), nullptr);
    EXPECT_TRUE(g.isCanUnlockEngine(2)) << "line 1 is unlocked";
    g.createEngineInfo(3);
    EXPECT_FALSE(g.isCanUnlockEngine(3)) << "line 2 is still locked";
    g.getEngineInfo(3)->state = EngineInfo::kUnlocked;
    EXPECT_TRUE(g.isCanUnlockEngine(3)) << "an unlocked line can always be";
    EXPECT_TRUE(g.isCanUnlockEngine(5)) << "no record below";
    EXPECT_TRUE(g.isMaxUnlockEngine(1));
}

TEST_F(GameMgrProgress, NextLineOfferNeedsTheLevelOfItsRow) {
    GameMgr& g = create();
    g.level = 5;
    g.checkNextEngineCanUnlock(1);
    g.checkNextEngineCanUnlock(3);
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{2, 2}})) << "line 4 needs level 7";
    g.level = 7;
    g.checkNextEngineCanUnlock(3);
    EXPECT_EQ(offered.back(), (std::pair{4, 7}));
}

TEST_F(GameMgrProgress, NotificationsReachListenersInOrderUntilRemoved) {
    GameMgr& g = create();
    std::vector<std::string> heard;
    auto first = g.beltUpBtnEvent.add([&](int id, BeltUpType t) { heard.push_back("a" + std::to_string(id) + std::to_string(int(t))); });
    g.beltUpBtnEvent.add([&](int id, BeltUpType) { heard.push_back("b" + std::to_string(id)); });
    g.sendBeltUpBtnEvent(3, BeltUpType::beltSpeed);
    g.beltUpBtnEvent.remove(first);
    g.sendBeltUpBtnEvent(4, BeltUpType::earn);
    g.languageEvent.add([&](const std::string& s) { heard.push_back("lang[" + s + "]"); });
    g.languageEvent.invoke("");
    EXPECT_EQ(heard, (std::vector<std::string>{"a32", "b3", "b4", "lang[]"}));
}

TEST_F(GameMgrProgress, PlayTimeCountsGameSecondsAndOpensTheRatingPrompts) {
    // The screen manager's side: a prompt waits, so the two-minute call opens it.
    struct Rating : RatingPromptSeam {
        int created = 0, autoOpened = 0;
        void autoOpenEvaluateUIWait() override { ++created; }
        void autoOpenEvaluateUI() override { ++autoOpened; }
    } rating;
    // Declared after rating, so the binding ends before the object it points to is destroyed.
    engine::Seam<RatingPromptSeam>::Scoped bound{&rating};
    int& created = rating.created;
    int& autoOpened = rating.autoOpened;
    GameMgr& g = create();
    // 119.5 seconds at 60 frames each; the extra half second keeps the checks away from the moment
    // a second is counted.
    rt.frames(60 * 119 + 30);
    EXPECT_EQ(g.playTime, 119);
    EXPECT_EQ(created, 0);
    rt.frames(60);
    EXPECT_EQ(created, 1);
    // Brings the total to 610.5 seconds. The waiting prompt must not be created again, while the
    // automatic opening must have happened exactly once.
    rt.frames(60 * 490);
    EXPECT_EQ(g.playTime, 610);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(autoOpened, 1);
}

TEST_F(GameMgrProgress, SaveAndReloadKeepProgress) {
    GameMgr& g = create();
    g.addGold(big("123456789012345678901234567890"));
    g.needExp = BigInteger(0);
    g.upGradeLevel();
    g.guideIndex = 4;
    g.preAutoOpenEvaluateTime = "20240301";
    g.getEngineInfo(1)->earnLv = 17;
    // The checks below read the object returned here, which was filled from the save.
    GameMgr& again = relaunch();
    EXPECT_EQ(again.gold, big("123456789012345678901234567890"));
    EXPECT_EQ(again.level, 2);
    EXPECT_EQ(again.needExp, BigInteger(5000));
    EXPECT_EQ(again.maxExp, BigInteger(5000));
    EXPECT_EQ(again.expUnit, 1);
    EXPECT_EQ(again.guideIndex, 4);
    EXPECT_EQ(again.preAutoOpenEvaluateTime, "20240301");
    EXPECT_EQ(again.getEngineInfo(1)->earnLv, 17);
    EXPECT_EQ(again.getEngineInfo(2)->state, EngineInfo::kLocked);
    EXPECT_EQ(again.loginNum, 2);
}

// Every field the game state holds comes back out of it unchanged; the days
// the record keeps for itself are not the game state's to write.
TEST_F(GameMgrProgress, EveryLiveFieldGoesThroughTheGameStateUnchanged) {
    *archive = savetest::sampleArchive(3, 2);
    archive->level = 5;
    // Saved just now: an absence of two minutes or more would settle the boosts.
    archive->lastOffLineTime = GameDataUtils::getCurTicks();
    // Taken before create(), because the game shares the line map with the archive and a launch
    // changes the login count.
    const nlohmann::ordered_json before = ArchiveJson::toJson(*archive);
    Archive out;
    // Saving into a fresh Archive leaves default values wherever save() writes nothing, which is
    // how the checks below tell such fields apart.
    create().save(out);
    nlohmann::ordered_json after = ArchiveJson::toJson(out);
    EXPECT_EQ(after["loginNum"], before["loginNum"].get<int>() + 1);
    EXPECT_NEAR(after["lastOffLineTime"].get<double>(), double(GameDataUtils::getCurTicks()), 1e7);
    // These two change at every launch and were checked above, so the old values are put back
    // before the full comparison.
    for (const char* stamped : {"loginNum", "lastOffLineTime"}) after[stamped] = before[stamped];
    for (const char* kept : {"birthDay", "preLoginDay", "loginDay"}) {
        EXPECT_EQ(after[kept], ArchiveJson::toJson(Archive{})[kept]) << kept;
        after[kept] = before[kept];
    }
    // Compares whole records rather than a list of names, so a field that gets lost on the way
    // fails here without being mentioned in this test.
    EXPECT_EQ(after, before);
}

TEST_F(GameMgrProgress, DamagedSavedNumbersStartFromZero) {
    archive->loginNum = 4;
    archive->preLoginDay = "20240310";
    // Starts with digits on purpose: reading it as 12 would be wrong, the whole text has to be a
    // number.
    archive->gold = "12x";
    LogCapture log;
    GameMgr& g = create();
    EXPECT_EQ(g.gold, BigInteger(0));
    EXPECT_TRUE(log.contains("gold \"12x\" unreadable"));
}

TEST_F(GameMgrProgress, DumpStateNamesTheFields) {
    Config::enginRebirthList.assign(40, 0);
    Config::enginRebirthList[0] = 2;
    Config::allProfitMutil = 2;
    GameMgr& g = create();
    g.addGold(big("98765432109876543210"));
    g.buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{gameEventType::superAccelerate, 12, 20}));
    nlohmann::json j = g.toJson();
    EXPECT_EQ(j["gold"], "98765432109876543210");
    // The gold added above also counts as experience, so the 100 missing at the start are down to
    // 0.
    EXPECT_EQ(j["needExp"], "0");
    EXPECT_EQ(j["maxLevel"], 8);
    EXPECT_EQ(j["maxUnlockEngineID"], 1);
    EXPECT_EQ(j["engineDic"]["1"]["state"], 2);
    // The type is written as the number of the enum value, 4 for superAccelerate.
    EXPECT_EQ(j["buffLst"][0], (nlohmann::json{{"type", 4}, {"times", 12}, {"totalTime", 20}}));
    EXPECT_EQ(j["enginRebirthList"].size(), 40u);
    EXPECT_EQ(j["enginRebirthList"][0], 2);
    EXPECT_EQ(j["allProfitMutil"], 2);
    EXPECT_TRUE(j.contains("isNewPlayer") && j.contains("lastOffLineTime") && j.contains("playTime"));
}

// --- login days, with the wall clock moved between launches

class GameMgrLogin : public GameMgrFixture {};

TEST_F(GameMgrLogin, EachNewLocalDayCountsOnceAndTheFirstWeekIsReported) {
    create(); // first launch on 2024-03-10
    // loginDay counts the different days played. reports holds days since the birthday and is
    // never cleared between rows, so a row repeats what earlier launches reported.
    struct Launch { int daysLater; int hour; int loginDay; std::vector<int> reports; };
    const Launch launches[] = {
        {0, 23, 1, {}},       // same day, later: nothing new
        {1, 0, 2, {1}},       // just past midnight: a new day, one day after the birthday
        {1, 20, 2, {1}},      // same day again
        {7, 9, 3, {1, 7}},    // a week after the birthday is still reported
        {8, 9, 4, {1, 7}},    // past the first week: counted, not reported
    };
    for (const auto& l : launches) {
        // The clock has to move before the relaunch, since the day is compared while the game
        // starts.
        coretest::setClock(rt, sys_days(year(2024) / 3 / 10) + days(l.daysLater), hours(l.hour));
        relaunch();
        EXPECT_EQ(archive->loginDay, l.loginDay) << "day +" << l.daysLater << " " << l.hour << "h";
        EXPECT_EQ(loginReports, l.reports) << "day +" << l.daysLater;
        EXPECT_EQ(archive->preLoginDay, GameDataUtils::getCurDayString());
    }
    // One create() and five relaunches make six logins, against four login days.
    EXPECT_EQ(game->loginNum, 6);
}

TEST_F(GameMgrLogin, ABrokenBirthdayIsLoggedAndNotReported) {
    archive->loginNum = 3;
    // The day before the fixture's date, so this launch counts as a new day and gets as far as
    // needing the birthday.
    archive->preLoginDay = "20240309";
    archive->birthDay = std::nullopt;
    LogCapture log;
    create();
    EXPECT_EQ(archive->loginDay, 1);
    EXPECT_TRUE(loginReports.empty());
    EXPECT_TRUE(log.contains("birthDay"));
}

} // namespace
