/*
 * Feeds tab-separated text and JSON through the sheet reader, turns the sheets into level, text
 * and unit tables, and checks what comes out. A row that cannot be built is left out and logged
 * with its file and row, so the tests capture the log before building a table. The first half uses
 * small made-up sheets with one fault per row. The second half loads the tables shipped with the
 * game and checks what play relies on, such as the order in which lines unlock.
 */
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "core/GameDataUtils.h"
#include "core/LanguageData.h"
#include "core/UnitData.h"

namespace {

using coretest::LogCapture;

TEST(CoreTables, TsvRowsKeepTheirLineAndCells) {
    Sheet s = Sheet::fromTsv("# comment\r\n1\ta\tb\r\n\n#x\ty\n2\t\t\n3", "t.tsv");
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].line, 2);
    EXPECT_EQ(s.rows[0].cells, (std::vector<std::string>{"1", "a", "b"}));
    EXPECT_EQ(s.rows[1].line, 5);
    EXPECT_EQ(s.rows[1].cells, (std::vector<std::string>{"2", "", ""})) << "empty cells are cells";
    EXPECT_EQ(s.rows[2].cells, std::vector<std::string>{"3"});
    EXPECT_EQ(s.rows[2].cell(1), nullptr);

    std::string error;
    Sheet back = Sheet::fromJson(s.toJson(), error).value();
    EXPECT_EQ(back.name, "t.tsv");
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[1].line, 5);
    EXPECT_EQ(back.rows[1].cells, s.rows[1].cells);
}

// The packer writes this form; a field of another type is a damaged package,
// named in the error, never an exception and never a guess.
TEST(CoreTables, ASheetWithAWrongTypedFieldIsRefusedWithTheReason) {
    using nlohmann::json;
    const json goodRow = {{"line", 2}, {"cells", {"1", "K"}}};
    struct Case { const char* label; json sheet; const char* error; };
    // In this JSON notation a list of pairs that start with text becomes an object, so the
    // additional braces around a row are what make `rows` a list. Errors count rows from 1: the
    // text after `goodRow` is row 2. The value 1e300 is a number but does not fit an int, so it is
    // refused like the text.
    const Case cases[] = {
        {"not an object", json::array(), "no text \"name\""},
        {"name is a number", {{"name", 5}, {"rows", json::array()}}, "no text \"name\""},
        {"rows is an object", {{"name", "u"}, {"rows", json::object()}}, "no list of \"rows\""},
        {"row is text", {{"name", "u"}, {"rows", {goodRow, "row"}}}, "row 2 is not a row of cells"},
        {"line is text", {{"name", "u"}, {"rows", {{{"line", "two"}, {"cells", {"1"}}}}}}, "row 1 has a \"line\""},
        {"line beyond int", {{"name", "u"}, {"rows", {{{"line", 1e300}, {"cells", {"1"}}}}}}, "row 1 has a \"line\""},
        {"cell is an object", {{"name", "u"}, {"rows", {{{"cells", {"1", {{"a", 1}}}}}}}}, "neither text nor a number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Sheet::fromJson(c.sheet, error)) << c.label;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
    }
    std::string error;
    const auto numbers = Sheet::fromJson({{"name", "u"}, {"rows", {{{"cells", {1, 2.5}}}}}}, error);
    ASSERT_TRUE(numbers) << error;
    EXPECT_EQ(numbers->rows[0].cells, (std::vector<std::string>{"1", "2.5"})) << "numbers are read as their text";
    // The index counts from 1 here, in step with the row numbers in the errors.
    EXPECT_EQ(numbers->rows[0].line, 1) << "a row without a line is named by its index";
}

// The whole cell has to be one integer that fits an int, with spaces around it and a sign allowed.
// Otherwise the result is 0: "3x" does not give 3, "12.5" is not cut to 12, and 2147483648, one
// above the largest int, is not clamped.
TEST(CoreTables, ReadIntTurnsBadCellsIntoZero) {
    struct Case { const char* cell; int value; };
    const Case cases[] = {{"12", 12}, {"", 0}, {"abc", 0}, {" 7 ", 7}, {"-3", -3}, {"+4", 4},
                          {"12.5", 0}, {"2147483647", 2147483647}, {"2147483648", 0}, {"3x", 0}};
    for (const auto& c : cases) EXPECT_EQ(GameDataUtils::ReadInt(c.cell), c.value) << '"' << c.cell << '"';
    // The cast selects the overload that takes a pointer to a cell, which is what a lookup past
    // the end of a row yields.
    EXPECT_EQ(GameDataUtils::ReadInt(static_cast<const std::string*>(nullptr)), 0) << "absent cell";
}

// Unlike ReadInt, the tables do not turn a bad required number into 0, because a level or price of
// 0 would pass as real data.
TEST(CoreTables, RowsThatCannotBeBuiltAreLoggedWithFileAndRow) {
    LogCapture log;
    auto levels = LevelData::fromSheet(Sheet::fromTsv(
        "1\t100\t0\t0\nlevel two\t5\t1\t2\n3\t1\n4\t2\t1\n5\tmany\t1\t3\n", "levels.tsv"));
    // Levels 1 and 4 remain, so a position in the list says nothing about the level once rows have
    // been dropped.
    ASSERT_EQ(levels.allData.size(), 2u);
    EXPECT_EQ(levels.allData[1].level, 4);
    EXPECT_EQ(levels.allData[1].unlockBeltID, 0) << "a missing unlock cell means none";
    EXPECT_TRUE(log.contains("levels.tsv row 2: level \"level two\" is not a number"));
    EXPECT_TRUE(log.contains("levels.tsv row 3: expUnit"));
    EXPECT_TRUE(log.contains("levels.tsv row 5: exp \"many\""));

    // A row is an id followed by nine texts, and index 1 is the second of them. Row 2 has two
    // texts and row 3 has an id that is not a number.
    auto texts = LanguageData::fromSheet(Sheet::fromTsv(
        "7\t中\tseven\tja\tko\tde\tfr\tnl\tar\tru\n8\tonly\ttwo\nx\t1\t2\t3\t4\t5\t6\t7\t8\t9\n", "language.tsv"));
    ASSERT_EQ(texts.languageAllData.size(), 1u);
    EXPECT_EQ(texts.getConfigByID(7)->languageLst[1], "seven");
    EXPECT_EQ(texts.getConfigByID(8), nullptr);
    EXPECT_TRUE(log.contains("language.tsv row 2: needs an id and nine texts"));
    EXPECT_TRUE(log.contains("language.tsv row 3: id \"x\""));

    // The tab after 0 makes an empty second cell, which is a valid suffix. "lonely" has no second
    // cell at all and is refused. An index outside the list on either side gives an empty text.
    auto units = UnitData::fromSheet(Sheet::fromTsv("0\t\n1\tK\nlonely\n", "units.tsv"));
    EXPECT_EQ(units.unitAllData, (std::vector<std::string>{"", "K"}));
    EXPECT_TRUE(log.contains("units.tsv row 3"));
    EXPECT_EQ(units.getConfigByIndex(1), "K");
    EXPECT_EQ(units.getConfigByIndex(2), "");
    EXPECT_EQ(units.getConfigByIndex(-1), "") << "before the list";
}

// Level 2 occurs twice and the earlier row, with 20, wins. A level that is absent gives a null
// pointer, so callers have to check.
TEST(CoreTables, LookupsTakeTheFirstMatch) {
    auto levels = LevelData::fromSheet(Sheet::fromTsv("1\t10\t0\t0\n2\t20\t0\t2\n2\t30\t0\t3\n", "l"));
    EXPECT_EQ(levels.getConfigByLv(2)->exp, 20);
    EXPECT_EQ(levels.getConfigByLv(3), nullptr);
}

// --- the shipped tables

const std::filesystem::path tables = std::filesystem::path(BELTWORKS_SOURCE_DIR) / "content/tables";

TEST(CoreTables, ShippedLevelTablePacesTheLines) {
    LogCapture log;
    auto levels = LevelData::fromSheet(Sheet::loadTsv((tables / "levels.tsv").string()));
    // The message after << is evaluated when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    ASSERT_GE(levels.allData.size(), 200u);
    std::vector<int> lines, lineLevels;
    for (std::size_t i = 0; i < levels.allData.size(); ++i) {
        const LevelInfo& row = levels.allData[i];
        EXPECT_EQ(row.level, static_cast<int>(i) + 1) << "levels run 1, 2, 3, ...";
        EXPECT_GT(row.exp, 0);
        if (i > 0) {
            EXPECT_GE(row.getExp(), levels.allData[i - 1].getExp()) << "level " << row.level;
        }
        // Both lists grow together, so `lineLevels[i]` is the level that unlocks `lines[i]`. Rows
        // with 0 unlock nothing and are passed over.
        if (row.unlockBeltID > 0) lines.push_back(row.unlockBeltID), lineLevels.push_back(row.level);
    }
    ASSERT_GE(lines.size(), 40u);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], static_cast<int>(i) + 1) << "lines 1, 2, ... in order";
    EXPECT_EQ(lineLevels[0], 1) << "line 1 is there from the start";
    EXPECT_EQ(lineLevels[1], 2) << "the tutorial unlocks line 2 at the first level-up";
    EXPECT_EQ(lineLevels[2], 4) << "line 3 comes within a new player's first ten minutes";
}

TEST(CoreTables, ShippedTextTableBuildsEveryRow) {
    LogCapture log;
    Sheet sheet = Sheet::loadTsv((tables / "language.tsv").string());
    auto texts = LanguageData::fromSheet(sheet);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    EXPECT_EQ(texts.languageAllData.size(), sheet.rows.size());
    ASSERT_NE(texts.getConfigByID(1), nullptr);
    EXPECT_EQ(texts.getConfigByID(1)->languageLst[1], "Unlock at LV");
    // The reset and rebirth dialogs put the factor straight after text 49, so trimming the cell
    // would run the label into the number.
    EXPECT_EQ(texts.getConfigByID(49)->languageLst[1].back(), ' ') << "cells are kept verbatim";
}

TEST(CoreTables, ShippedSuffixesCoverEveryReachableNumber) {
    auto units = UnitData::fromSheet(Sheet::loadTsv((tables / "units.tsv").string()));
    const auto& list = units.unitAllData;
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(list.begin(), list.begin() + 5)), (std::vector<std::string>{"", "K", "M", "B", "T"}));
    // If two entries were alike, amounts a thousand or more times apart could read the same.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size()) << "suffixes are distinct";

    engine::Runtime rt;
    auto* game = engine::Node::create("g")->addComponent<GameMgr>(std::make_shared<Archive>(),
                                                                  std::make_shared<LevelData>(), list);
    LogCapture log;
    // This is 2^2240 - 1, added up from two halves so that no step goes above the result itself.
    BigInteger largest = BigInteger(2).pow(2239) - BigInteger(1) + BigInteger(2).pow(2239); // 675 digits
    EXPECT_EQ(largest.ToString().size(), 675u);
    std::string shown = game->getUnitOnePointString(largest);
    EXPECT_FALSE(log.contains("out range")) << shown;
    ASSERT_GE(list.size(), 225u);
    // 675 digits are three leading digits and 224 groups of three, so the suffix is at index 224
    // and the list needs at least 225 entries. The leading part 202.857 shows as 202.8, cut off
    // after one decimal and not rounded to 202.9.
    EXPECT_EQ(shown, "202.8" + list[224]) << "2^2240 - 1 = 202857...";
}

} // namespace
