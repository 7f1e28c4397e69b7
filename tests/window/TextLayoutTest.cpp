/*
 * Checks line breaking, left-to-right placement of spans, script detection and UTF-8 handling in
 * TextLayout. No font is needed, because layout() takes its widths from tenPerChar. linesOf
 * flattens the result into strings, so a whole layout can be compared with a table row.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/TextLayout.h"

namespace engine::testing {
namespace {

// Every character is 10 pixels wide, so widths are easy to reason about.
int tenPerChar(const TextSpan& span) { return static_cast<int>(TextLayout::decode(span.text).size()) * 10; }

// Each line as its spans' texts, left to right, joined by "|".
std::vector<std::string> linesOf(const std::vector<TextRun>& runs, float width) {
    std::vector<std::string> out;
    for (const auto& line : TextLayout::layout(runs, width, tenPerChar)) {
        std::string joined;
        for (const auto& span : line.spans) joined += (joined.empty() ? "" : "|") + span.text;
        out.push_back(joined);
    }
    return out;
}

// A width of 0 turns wrapping off. Expected lines list spans in screen order, so in an Arabic
// paragraph the text read first stands last.
struct LayoutCase {
    const char* name;
    std::vector<std::string> runs;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayoutTest, BreaksAndOrdersLines) {
    // At width 80, "one two" takes 70 and fits, but adding " three" would make 130, so the line
    // breaks. "one two " fits in 70 because its last space is dropped. A run boundary is no break
    // point: "ab" and "c de" at width 40 give "abc" on one line.
    const std::vector<LayoutCase> cases{
        {"fits", {"Sell all"}, 200, {"Sell all"}},
        {"no wrap", {"one two three"}, 0, {"one two three"}},
        {"wraps at spaces", {"one two three"}, 80, {"one two", "three"}},
        {"trailing space takes no room", {"one two "}, 70, {"one two"}},
        {"long word overflows alone", {"a abcdefghijkl b"}, 50, {"a", "abcdefghijkl", "b"}},
        {"newline always breaks", {"a\nb\n\nc"}, 0, {"a", "b", "", "c"}},
        {"wraps between CJK characters", {"金币金币金币"}, 40, {"金币金币", "金币"}},
        {"CJK next to Latin", {"Lv.金币"}, 30, {"Lv.", "金币"}},
        {"colour runs split spans", {"Gold ", "100"}, 0, {"Gold |100"}},
        {"run spanning a break", {"ab", "c de"}, 40, {"ab|c", "de"}},
        {"Latin first reads left to right", {"Gold ذهب"}, 0, {"Gold |ذهب"}},
        {"Latin inside Arabic keeps its order", {"ذهب Gold Bar"}, 0, {"Gold Bar|ذهب "}},
        {"Arabic runs placed right to left", {"ذهب ", "فضة"}, 0, {"فضة|ذهب "}},
        {"mixed runs in Arabic", {"ذهب ", "Gold ", "فضة"}, 0, {"فضة| |Gold|ذهب "}},
        {"space between directions follows the paragraph", {"Gold ", "ذهب", " 金币"}, 0, {"Gold |ذهب| 金币"}},
        {"Arabic wraps by words", {"ذهب فضة نحاس"}, 80, {"ذهب فضة", "نحاس"}},
        {"a colon before Latin stays by the Arabic it ends", {"ربح: x10"}, 0, {"x10| |:|ربح"}},
        {"brackets amid Arabic are mirrored", {"ربح (%): x1"}, 0, {"x1| |:(%)|ربح "}},
        {"punctuation inside Latin stays Latin", {"ذهب Lv.5 (max)"}, 0, {"Lv.5 (max)|ذهب "}},
    };
    for (const auto& c : cases) {
        // Each string becomes a run of its own, even where the colour is the same, so run
        // boundaries still show up as span boundaries.
        std::vector<TextRun> runs;
        for (const auto& text : c.runs) runs.push_back({text, Color::white()});
        EXPECT_EQ(linesOf(runs, c.width), c.lines) << c.name;
    }
}

TEST(TextLayoutTest, SpansCarryRunAndScript) {
    auto lines = TextLayout::layout({{"Gold 金币 ", Color::white()}, {"ذهب", Color::black()}}, 0, tenPerChar);
    ASSERT_EQ(lines.size(), 1u);
    // The first run splits where Latin meets CJK, and the second run starts a third span. Runs are
    // numbered from 0.
    ASSERT_EQ(lines[0].spans.size(), 3u);
    EXPECT_EQ(lines[0].spans[0].script, Script::Latin);
    EXPECT_EQ(lines[0].spans[1].script, Script::Cjk);
    EXPECT_EQ(lines[0].spans[2].script, Script::Arabic);
    EXPECT_EQ(lines[0].spans[2].run, 1);
}

// Script here is coarser than the writing system: Cyrillic counts as Latin, while kana, Hangul and
// full-width digits count as Cjk. The last Arabic sample is a presentation form, which has its own
// code point range.
TEST(TextLayoutTest, ScriptsOfTheGamesLanguages) {
    const std::vector<std::pair<std::u32string, Script>> cases{
        {U"Gold", Script::Latin},   {U"Золото", Script::Latin}, {U"金币", Script::Cjk},  {U"ゴールド", Script::Cjk},
        {U"골드", Script::Cjk},     {U"ذهب", Script::Arabic},   {U"１２", Script::Cjk}, {U"ﻻ", Script::Arabic},
    };
    for (const auto& [text, script] : cases)
        for (char32_t c : text) EXPECT_EQ(TextLayout::scriptOf(c), script) << static_cast<std::uint32_t>(c);
}

TEST(TextLayoutTest, DamagedUtf8BecomesReplacementCharacters) {
    // The literal is split because "\xffb" would be read as one longer hex escape.
    EXPECT_EQ(TextLayout::decode("a\xff" "b"), U"a\uFFFDb");
    // These are the first two of the three bytes of 金; each stray byte yields its own replacement
    // character.
    EXPECT_EQ(TextLayout::decode("\xe9\x87"), U"\uFFFD\uFFFD"); // cut short
    EXPECT_EQ(TextLayout::decode("金"), U"金");
    std::string back;
    // The sample has characters of one, two, three and four UTF-8 bytes, so append() is tried at
    // every length.
    for (char32_t c : std::u32string_view(U"Zö金😀")) TextLayout::append(back, c);
    EXPECT_EQ(back, "Zö金😀");
}

} // namespace
} // namespace engine::testing
