/*
 * Checks the automatic player and the pacing report drawn from its runs. The AutoPlayer tests boot
 * the shipped game through a driver, let playAutoplay play it and judge the returned log and the
 * final game state, or scan the player's own sources for forbidden reaches. The Pacing tests need
 * no game: runOf builds a log from level and line times, Pacing::of measures it, and met looks up
 * one goal by the start of its text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/AutoplayRun.h"
#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "platform/DesktopSdk.h"
#include "report/Pacing.h"
#include "report/ReportWriter.h"
#include "report/TeamReport.h"
#include "tests/support/ShippedGame.h"

namespace {

// With readyDelay empty no video becomes ready, which the first test confirms by expecting a tally
// of no videos.
void bootWithoutVideos(engine::Runtime& rt) {
    DesktopSdkSettings never;
    never.readyDelay.reset();
    DesktopPlatform::boot(rt, never, false);
    StartupScenes::boot(rt);
}

// A new player who never gets a video, playing through the shipped game by
// swipes and taps on what is drawn: the tutorial leads to the first
// level-up and line 2, line 3 comes within ten minutes, and nothing goes
// wrong enough to warn about.
TEST(AutoPlayer, ANewPlayerWithoutVideosReachesLineThreeInTenMinutes) {
    // Locals are destroyed in reverse order, so the driver goes first and the data directory
    // outlives everything that uses it.
    testsupport::TempDataDir data;
    testsupport::LogCapture warnings(engine::Log::Level::Warning);
    shippedgame::PlatformScope platform;
    driver::Driver driver(shippedgame::options(data), bootWithoutVideos);
    const ProgressLog log = playAutoplay(driver, {.profile = "no-ads", .hours = 10.0 / 60});

    const GameMgr* game = GameMgr::getInst();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->guideIndex, 4) << "the tutorial was followed to its end";
    EXPECT_GE(game->getUnlockEngineNum(), 3);
    for (const auto& line : warnings.lines) ADD_FAILURE() << "logged: " << line.text;
    EXPECT_EQ(log.tally().videos, 0);
    ASSERT_EQ(log.samples().size(), 10u);
    const Pacing pacing = Pacing::of(log);
    ASSERT_TRUE(pacing.lineThree);
    EXPECT_LE(*pacing.lineThree, Pacing::kLineThree);
    EXPECT_EQ(ReportWriter::json(log, {"test", "no-ads", 0})["goals"][2]["measured"], *pacing.lineThree);
}

// The fast run sells nothing on the belts: every line earns by the floor's
// statistical rule, in 1/30 s frames. Over the first hour of the same seed
// it stays within 3 levels and a factor of 10 in gold (a balance, so it
// swings with every purchase) of the physical run. Compared just before the
// third reopening, so neither has collected its time away.
TEST(AutoPlayer, AFastHourStaysCloseToThePhysicalOne) {
    // Each run gets its own data directory and platform, so the second starts as a new player and
    // not from the first one's save.
    auto hour = [](bool fast) {
        testsupport::TempDataDir data;
        shippedgame::PlatformScope platform;
        driver::Driver driver(shippedgame::options(data), shippedgame::boot);
        return playAutoplay(driver, {.hours = 1, .fast = fast}).samples().at(58); // 59 minutes played
    };
    const ProgressLog::Sample physical = hour(false), fast = hour(true);
    EXPECT_NEAR(fast.level, physical.level, 3);
    // Comparing logarithms makes the tolerance a ratio: 2,000,000 against 300,000 differ by 0.82
    // and pass, 4,000,000 against 300,000 by 1.12 and fail.
    EXPECT_NEAR(std::log10(std::stod(fast.gold)), std::log10(std::stod(physical.gold)), 1.0)
        << "fast " << fast.gold << ", physical " << physical.gold;
}

// The player decides from the screen alone: its sources reach the game only
// through the driver's widget dump and finger, never the game state, the ad
// gateway or a node.
TEST(AutoPlayer, ThePlayerReadsOnlyTheScreen) {
    // Only quoted includes match, so standard headers in angle brackets are not restricted.
    const std::regex include("#include\\s+\"([^\"]+)\"");
    const std::vector<std::string> allowed = {"driver/AutoPlayer.h", "driver/ScreenView.h", "driver/PlayerProfile.h",
                                              "driver/UiDump.h",     "driver/Driver.h",     "engine/time/Random.h",
                                              "engine/math/Rect.h",  "report/ProgressLog.h"};
    for (const char* file : {"driver/AutoPlayer.cpp", "driver/AutoPlayer.h", "driver/ScreenView.cpp", "driver/ScreenView.h",
                             "driver/PlayerProfile.cpp", "driver/PlayerProfile.h"}) {
        std::ifstream in(std::string(BELTWORKS_SOURCE_DIR) + "/" + file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), include); it != std::sregex_iterator(); ++it)
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), (*it)[1].str()), allowed.end())
                << file << " includes " << (*it)[1].str();
        // A plain text search, so these words fail the test even in a comment or inside a longer
        // name.
        for (const char* reach : {"runtime()", "getInst", "::get()", "scenes()", "Node"})
            EXPECT_EQ(source.find(reach), std::string::npos) << file << " reaches past the screen: " << reach;
    }
}

// Uses one time as both played and calendar time, so a test where the two differ fills its log by
// hand.
ProgressLog runOf(const std::vector<std::pair<int, double>>& levelTimes, const std::vector<std::pair<int, double>>& lineTimes) {
    ProgressLog log;
    for (auto [level, at] : levelTimes) log.levelReached(level, at, at);
    for (auto [line, at] : lineTimes) log.lineOpened(line, at, at);
    return log;
}

// A goal whose met is null, not yet judged, counts as not met. A missing goal is reported as a
// failure, or else EXPECT_FALSE would pass on a misspelt name.
bool met(const nlohmann::json& goals, std::string_view start) {
    for (const auto& g : goals)
        if (g["goal"].get<std::string>().starts_with(start)) return g["met"].is_boolean() && g["met"].get<bool>();
    ADD_FAILURE() << "no goal " << start;
    return false;
}

TEST(Pacing, MeasuresEachGoalOnTheRun) {
    // Levels 1 to 4 last 50, 70, 280 and 600 seconds, so the longest is level 4 with 600.
    const Pacing good = Pacing::of(runOf({{1, 0}, {2, 50}, {3, 120}, {4, 400}, {5, 1000}}, {{1, 0}, {2, 52}, {3, 500}}));
    EXPECT_EQ(good.firstLevelUp, 50);
    EXPECT_EQ(good.lineTwo, 52);
    EXPECT_EQ(good.lineThree, 500);
    EXPECT_EQ(good.longestEarlyLevel, 600);
    EXPECT_EQ(good.longestEarlyLevelAt, 4);
    for (const auto& g : good.goals("no-ads")) EXPECT_TRUE(g["met"].get<bool>()) << g.dump();

    struct Case {
        const char* what;
        ProgressLog log;
        const char* failed;
    } cases[] = {
        {"slow first level", runOf({{1, 0}, {2, 70}}, {{1, 0}, {2, 72}, {3, 300}}), "first level-up"},
        {"late line 3", runOf({{1, 0}, {2, 50}}, {{1, 0}, {2, 52}, {3, 700}}), "line 3"},
        {"never line 3", runOf({{1, 0}, {2, 50}}, {{1, 0}, {2, 52}}), "line 3"},
        {"a 20-minute level", runOf({{1, 0}, {2, 50}, {3, 1300}}, {{1, 0}, {2, 52}, {3, 300}}), "no level"},
    };
    for (const Case& c : cases) EXPECT_FALSE(met(Pacing::of(c.log).goals("idle"), c.failed)) << c.what;

    // A level that starts after two hours of play may take longer.
    EXPECT_EQ(Pacing::of(runOf({{1, 0}, {2, 50}, {3, 7300}, {4, 9000}}, {{1, 0}})).longestEarlyLevel, 7250);
    // Level 2 lasts from 50 to 7300 and counts in full, since it began before the two hours were
    // up.
    EXPECT_EQ(Pacing::of(runOf({{1, 0}, {2, 50}, {3, 7300}, {4, 9000}}, {{1, 0}})).longestEarlyLevelAt, 2);
}

TEST(Pacing, CasualGoalsAreOnTheCalendar) {
    const double day = Pacing::kDay;
    ProgressLog daily;
    daily.levelReached(1, 0, 0);
    // A line every 0.9 days leaves no day without one and opens the twentieth at 19 * 0.9 = 17.1
    // days.
    for (int line = 1; line <= 20; ++line) daily.lineOpened(line, line * 600.0, (line - 1) * day * 0.9);
    daily.setLinesInGame(20);
    ProgressLog::Sample end;
    end.calendar = 20 * day;
    daily.addSample(end);
    const Pacing p = Pacing::of(daily);
    EXPECT_EQ(p.daysWithoutLine, 0);
    EXPECT_FALSE(met(p.goals("casual"), "the last line")) << "day 17 is too soon";

    ProgressLog gappy = daily;
    gappy = ProgressLog{};
    gappy.levelReached(1, 0, 0);
    // Lines open one second into days 0, 2, 4 and so on to 18, so the odd days have none; with 40
    // lines in the game the last is out of reach.
    for (int line = 1; line <= 10; ++line) gappy.lineOpened(line, line * 600.0, (line - 1) * 2 * day + 1);
    gappy.setLinesInGame(40);
    gappy.addSample(end);
    EXPECT_EQ(Pacing::of(gappy).daysWithoutLine, 7);
    EXPECT_TRUE(Pacing::of(gappy).goals("casual").back()["met"].is_null()) << "the run ended before the last line";
}

TEST(Pacing, TheAttentivePlayerLeadsTheNoAdsOneByAtMostThreeTimes) {
    const Pacing attentive = Pacing::of(runOf({{1, 0}}, {{1, 0}, {2, 50}, {3, 300}, {4, 1000}}));
    const Pacing close = Pacing::of(runOf({{1, 0}}, {{1, 0}, {2, 60}, {3, 500}, {4, 2900}}));
    const Pacing far = Pacing::of(runOf({{1, 0}}, {{1, 0}, {2, 60}, {3, 500}, {4, 3100}}));
    EXPECT_DOUBLE_EQ(*Pacing::lead(attentive, close), 2.9);
    EXPECT_TRUE(met(attentive.goals("attentive", &close), "no more than three times"));
    EXPECT_FALSE(met(attentive.goals("attentive", &far), "no more than three times"));
}

TEST(Pacing, TheMedianOfSeedsJudgesTheGoals) {
    std::vector<Pacing> runs = {Pacing::of(runOf({{1, 0}, {2, 40}}, {{1, 0}, {2, 50}, {3, 400}})),
                                Pacing::of(runOf({{1, 0}, {2, 55}}, {{1, 0}, {2, 60}, {3, 900}})),
                                Pacing::of(runOf({{1, 0}, {2, 90}}, {{1, 0}, {2, 95}}))};
    const Pacing m = Pacing::median(runs);
    EXPECT_EQ(m.firstLevelUp, 55);
    EXPECT_EQ(m.lineThree, 650) << "two of three runs reached it";
    EXPECT_EQ(m.linePlayed.at(3), 650);

    TeamReport::Runs team;
    team["idle"].push_back(runOf({{1, 0}, {2, 40}}, {{1, 0}, {2, 50}, {3, 400}}));
    const nlohmann::json report = TeamReport::json(team, "test");
    EXPECT_TRUE(report["allMet"].get<bool>()) << report.dump();
    const ProgressLog back = ProgressLog::fromJson(team["idle"][0].toJson());
    EXPECT_EQ(back.toJson(), team["idle"][0].toJson());
}

} // namespace
