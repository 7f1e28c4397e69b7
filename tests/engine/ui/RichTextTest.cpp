/*
 * Checks how parseColorTags cuts a string into coloured runs, and what it does with markup it
 * can't use. Both tests feed a table of strings through runs(), which parses them with one
 * half-transparent base colour, and compare the whole list of runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

constexpr Color kBase{1, 1, 1, 0.5f};
constexpr Color kRed{1, 0, 0, 0.5f}; // tags keep the label's opacity
constexpr Color kGreen{0, 1, 0, 0.5f};

// A copy of a parsed run that has ==, so whole vectors can be compared in one expectation.
struct Run {
    std::string text;
    Color color;
    bool operator==(const Run&) const = default;
};

std::vector<Run> runs(std::string_view text) {
    std::vector<Run> out;
    for (const TextRun& r : parseColorTags(text, kBase)) out.push_back({r.text, r.color});
    return out;
}

struct TagCase {
    const char* text;
    std::vector<Run> expected;
};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    const TagCase cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"x<color=#FF0000>10</color>→<color=#ff0000>50</color>",
         {{"x", kBase}, {"10", kRed}, {"→", kBase}, {"50", kRed}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 0.5f * 128 / 255.0f}}}},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
         {{"a", kBase}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", kBase}}},
        {"<color=#FF0000></color>", {}},
        {"<color=\"#00FF00\">q</color>", {{"q", kGreen}}},
    };
    // Closing a nested tag returns to the colour around it, and a tag pair with nothing inside
    // adds no run.
    for (const TagCase& c : cases) EXPECT_EQ(runs(c.text), c.expected) << c.text;
}

TEST(RichTextTest, BrokenTagsStayAsWritten) {
    const TagCase cases[] = {
        {"<color=#FF0000>open", {{"<color=#FF0000>open", kBase}}},
        {"close</color>", {{"close</color>", kBase}}},
        {"<color=#FF00>short</color>", {{"<color=#FF00>short</color>", kBase}}},
        {"<color=#GG0000>hex</color>", {{"<color=#GG0000>hex</color>", kBase}}},
        {"<color=red>name</color>", {{"<color=red>name</color>", kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"a < b <color=#FF0000", {{"a < b <color=#FF0000", kBase}}},
        {"<color=#FF0000>x<color=#00FF00>y</color>", {{"<color=#FF0000>x", kBase}, {"y", kGreen}}},
    };
    // A rejected tag stays in the same run as the text beside it. In the last case the single
    // close pairs with the nearer open tag, so only the first one is left as text.
    for (const TagCase& c : cases) EXPECT_EQ(runs(c.text), c.expected) << c.text;
}

} // namespace
