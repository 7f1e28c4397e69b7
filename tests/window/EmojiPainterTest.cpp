#include <gtest/gtest.h>

#include "engine/backend/sdl/EmojiPainter.h"
#include "engine/backend/sdl/TextLayout.h"

namespace engine::testing {
namespace {

// Items decide their look from has() and paint only on first draw, so the two must agree.
TEST(EmojiPainterTest, HasAgreesWithWhatPaintGives) {
    EmojiPainter painter;
    if (!painter.paint("\U0001F331", 128)) GTEST_SKIP() << "no colour emoji font on this machine";
    const struct {
        const char* text;
        bool painted;
    } cases[] = {
        {"\U0001F331", true},        // seedling
        {"\u2615", true},            // hot beverage, from the older symbol range
        {"\u2601\uFE0F", true},      // cloud asked for in colour
        {"\U0001F5BC\uFE0F", true},  // framed picture asked for in colour
        {"\U0001F388\U0001F389", true},
        {"A", false},                // no letters in an emoji font
        {"\U0001F331A", true},       // what the font has is drawn
        {" ", false},
        {"\r", false},
        {"\u200D", false},           // the joiner alone
        {"\U000E0067", false},       // a flag sequence's tag alone
        {"\uE000", false},           // private use
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(painter.has(c.text), c.painted) << c.text;
        EXPECT_EQ(painter.paint(c.text, 128) != nullptr, c.painted) << c.text;
    }
    // Everything the font claims to draw does draw.
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        std::string text;
        TextLayout::append(text, c);
        if (painter.has(text)) EXPECT_TRUE(painter.paint(text, 16)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
} // namespace engine::testing
