/*
 * Checks the one-line goal that NextGoal::text() makes from the game state, the floor and the
 * shipped language table. The table-driven cases go through the order of choices: experience
 * missing, level-up ready, then, after the last level, the line closest to full, a reset, a
 * rebirth and the closing message. A separate test covers levels that open no line and passes no
 * floor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameDataMgr.h"
#include "core/LanguageData.h"
#include "core/Sheet.h"
#include "screens/NextGoal.h"
#include "tests/floor/FloorFixture.h"

namespace {

// One state and the text it must give; `name` becomes part of the test's name, and `needExp` is
// the experience still missing, not the level's total.
struct GoalCase {
    const char* name;
    int level;
    const char* needExp;
    int language;
    std::vector<floortest::LineSetup> lines;
    std::vector<int> resets; // per line in `lines`, 0 when shorter
    const char* expected;
};

// The shipped texts over a game state whose level, experience and lines the
// case sets; the floor's panels tell which lines are full.
class NextGoalTest : public floortest::FloorFixture, public ::testing::WithParamInterface<GoalCase> {
protected:
    // The archive is filled before build(), which makes the game from it. The reset counts come
    // after, because the records they are written to exist only then.
    std::string goal(const GoalCase& c, int tableLines) {
        auto* data = engine::Node::create("GameDataMgr")->addComponent<GameDataMgr>();
        data->languageData = std::make_shared<LanguageData>(LanguageData::fromSheet(Sheet::loadTsv(
            (std::filesystem::path(BELTWORKS_SOURCE_DIR) / "content/tables/language.tsv").string())));
        data->setLanguageID(c.language);
        archive->loginNum = 3; // a returning player: the saved experience stands
        archive->level = c.level;
        archive->needExp = c.needExp;
        build(c.lines, tableLines);
        for (std::size_t k = 0; k < c.resets.size(); ++k) game->getEngineInfo(c.lines[k].id)->resetCount = c.resets[k];
        return NextGoal::text(*game, floor, *data);
    }
};

// The fixture's table opens line n at level n; here it has 6 lines and 6 levels.
TEST_P(NextGoalTest, NamesWhatTheNextLevelBringsThenTheNextResetOrRebirth) {
    const GoalCase& c = GetParam();
    EXPECT_EQ(goal(c, 6), c.expected);
}

const GoalCase kCases[] = {
    {"ExperienceAndTheLineOfTheNextLevel", 1, "1500", 1, {{1}}, {}, "$1.5K to LV 2: line 2 opens"},
    {"ACompleteLevelAsksForTheLevelUp", 3, "0", 1, {{1}, {2}}, {}, "Level up now: line 4 opens"},
    {"PlaceholdersInTheLanguagesOrder", 1, "1500", 2, {{1}}, {}, "Lv.2まであと$1.5K：ライン2が開放"},
    {"AfterTheLastLineTheLineClosestToFull", 6, "100", 1, {{1, 50, 50, 50}, {2, 90, 90, 80}, {3}}, {},
     "Max out line 2 and reset it: ×2 sales, +2%"},
    {"AFullLineIsReset", 6, "100", 1, {{1, 50, 50, 50}, {2, 100, 100, 100}}, {}, "Reset line 2: ×2 sales, +2% on all lines"},
    {"AFullLineResetThreeTimesIsReborn", 6, "100", 1, {{1, 100, 100, 100}, {2}}, {3, 0},
     "Rebirth line 1: bigger sales, +2% on all lines"},
    {"NothingLeftToRaise", 6, "100", 1, {{41}, {42}}, {3, 3}, "Every line at its best: keep the gold rolling!"},
};

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores, so
// case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Goals, NextGoalTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A level that opens no line names the level that opens the next one.
TEST_F(NextGoalTest, ALevelWithoutALineNamesTheLevelOfTheNextOne) {
    auto* data = engine::Node::create("GameDataMgr")->addComponent<GameDataMgr>();
    data->languageData = std::make_shared<LanguageData>(LanguageData::fromSheet(Sheet::loadTsv(
        (std::filesystem::path(BELTWORKS_SOURCE_DIR) / "content/tables/language.tsv").string())));
    archive->loginNum = 3;
    archive->level = 2;
    archive->needExp = "25000";
    // Level 2 needs 25 of unit 1, the "K" in the list given to GameMgr, so 25000 reads as $25K.
    // Level 3 has 0 for its line and the next row that opens one is level 7, hence "next line at
    // LV 7".
    const auto table = std::make_shared<LevelData>(LevelData::fromSheet(
        Sheet::fromTsv("#level\texp\texpUnit\tunlockBeltID\n1\t1\t0\t1\n2\t25\t1\t2\n3\t1\t2\t0\n7\t1\t2\t3\n",
                       "levels.tsv")));
    auto* mgr = engine::Node::create("GameMgr")->addComponent<GameMgr>(archive, table, std::vector<std::string>{"", "K"});
    EXPECT_EQ(NextGoal::text(*mgr, nullptr, *data), "$25K to LV 3 · next line at LV 7");
    // Nothing missing any more: the first half of the text changes to the level-up, the second
    // half stays.
    mgr->needExp = BigInteger(0);
    EXPECT_EQ(NextGoal::text(*mgr, nullptr, *data), "Level up now · next line at LV 7");
}

} // namespace
