#include <gtest/gtest.h>

#include <cmath>

#include "core/GameMgr.h"
#include "driver/AutoPlayer.h"
#include "driver/Driver.h"
#include "report/Pacing.h"
#include "report/ReportWriter.h"
#include "tests/support/ShippedGame.h"

namespace {

// A brand-new player's first ten minutes, played by the autoplay through the
// shipped game: the tutorial hand leads it to the first level-up and line 2,
// nothing goes wrong enough to warn about, and the report's numbers are the
// run's own.
TEST(AutoPlayer, TenMinutesFromANewGameReachLevelTwoAndLineTwoThroughTheTutorial) {
    testsupport::TempDataDir data;
    testsupport::LogCapture warnings(engine::Log::Level::Warning);
    shippedgame::PlatformScope platform;
    driver::Driver driver(shippedgame::options(data), shippedgame::boot);
    int progressCalls = 0;
    driver::AutoPlayer player(driver, {.hours = 10.0 / 60, .progress = [&](const ProgressLog&) { ++progressCalls; }});
    player.play();

    const GameMgr* game = GameMgr::getInst();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->level, 2);
    EXPECT_GE(game->getUnlockEngineNum(), 2);
    EXPECT_GE(game->guideIndex, 4) << "the tutorial was followed to its end";
    for (const auto& line : warnings.lines) ADD_FAILURE() << "logged: " << line.text;

    const ProgressLog& log = player.log();
    EXPECT_EQ(progressCalls, 10);
    ASSERT_EQ(log.samples().size(), 10u);
    EXPECT_LE(log.samples().back().level, game->level);
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].number, 2);

    const nlohmann::json report = ReportWriter::json(log, {"test", 0});
    EXPECT_EQ(report["samples"], log.toJson()["samples"]);
    EXPECT_EQ(report["lines"].size(), log.lines().size());
    const Pacing pacing = Pacing::of(log);
    ASSERT_TRUE(pacing.lineTwo);
    EXPECT_DOUBLE_EQ(*pacing.lineTwo, log.lines()[1].played);
    EXPECT_EQ(report["goals"][1]["measured"], *pacing.lineTwo);
}

// The fast run sells nothing on the belts: every line earns by the floor's
// statistical rule, in 1/30 s frames. Over the first hour of the same seed
// it stays within 3 levels and a factor of 10 in gold (a balance, so it
// swings with every purchase) of the physical run; measured on three seeds:
// within 2 levels and a factor of 4.4. Compared just before the third
// reopening, so neither has collected its time away.
TEST(AutoPlayer, AFastHourStaysCloseToThePhysicalOne) {
    auto hour = [](bool fast) {
        testsupport::TempDataDir data;
        shippedgame::PlatformScope platform;
        driver::Driver driver(shippedgame::options(data), shippedgame::boot);
        driver::AutoPlayer player(driver, {.hours = 1, .fast = fast});
        player.play();
        return player.log().samples().at(58); // 59 minutes played
    };
    const ProgressLog::Sample physical = hour(false), fast = hour(true);
    EXPECT_NEAR(fast.level, physical.level, 3);
    EXPECT_NEAR(std::log10(std::stod(fast.gold)), std::log10(std::stod(physical.gold)), 1.0)
        << "fast " << fast.gold << ", physical " << physical.gold;
}

ProgressLog runOf(const std::vector<std::pair<int, double>>& levelTimes, const std::vector<std::pair<int, double>>& lineTimes) {
    ProgressLog log;
    for (auto [level, at] : levelTimes) log.levelReached(level, at, at);
    for (auto [line, at] : lineTimes) log.lineOpened(line, at, at);
    return log;
}

TEST(Pacing, MeasuresEachGoalOnTheRun) {
    const Pacing good = Pacing::of(runOf({{1, 0}, {2, 50}, {3, 120}, {4, 400}, {5, 1000}},
                                         {{1, 0}, {2, 52}, {3, 900}, {4, 1900}}));
    EXPECT_EQ(good.firstLevelUp, 50);
    EXPECT_EQ(good.lineTwo, 52);
    EXPECT_EQ(good.earlyLineGaps, (std::vector<double>{848, 1000}));
    EXPECT_NEAR(good.worstLevelGrowth, 280.0 / 70, 1e-9); // level 3 over level 2
    EXPECT_EQ(good.worstLevelGrowthAt, 3);
    for (const auto& g : good.goals())
        if (!g["met"].is_null()) EXPECT_TRUE(g["met"].get<bool>()) << g.dump();
    EXPECT_TRUE(good.goals()[3]["met"].is_null()) << "the run ended before the game's last line";

    // A line a minute after the one before, and a level eight times the last.
    const Pacing bad = Pacing::of(runOf({{1, 0}, {2, 50}, {3, 100}, {4, 500}}, {{1, 0}, {2, 52}, {3, 112}}));
    const nlohmann::json goals = bad.goals();
    EXPECT_FALSE(goals[2]["met"].get<bool>());
    EXPECT_FALSE(goals[4]["met"].get<bool>());
    EXPECT_EQ(bad.worstLevelGrowthAt, 3);
    // A level cut short (a free level-up) is not held against the next one.
    ProgressLog freed = runOf({{1, 0}, {2, 50}, {3, 100}, {4, 500}}, {{1, 0}});
    freed.cutShort(2);
    EXPECT_EQ(Pacing::of(freed).worstLevelGrowth, 1) << "only level 2 over level 1 counts";
    // The game's last line, on the calendar: weeks, not days or months.
    const double day = 86400;
    for (auto [days, met] : {std::pair{10.0, false}, {14.0, true}, {30.0, true}, {56.0, true}, {70.0, false}}) {
        ProgressLog timed = runOf({{1, 0}}, {{1, 0}, {2, 52}});
        timed.lineOpened(3, 100 * 3600, days * day);
        timed.setLinesInGame(3);
        EXPECT_EQ(Pacing::of(timed).goals()[3]["met"], met) << days << " days";
    }
    // Repeated or lower numbers (a reopened game) do not count again.
    ProgressLog again = runOf({{1, 0}, {2, 50}}, {{1, 0}});
    again.levelReached(2, 90, 90);
    again.levelReached(1, 95, 95);
    EXPECT_EQ(again.levels().size(), 2u);
    EXPECT_EQ(again.levels().back().played, 50);
}

} // namespace
