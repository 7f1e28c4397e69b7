#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Which font family shapes a stretch of text.
// Symbols (arrows, stars, dingbats) come from a face that has them: Noto
// Sans does not.
enum class Script { Latin, Arabic, Cjk, Symbol };

// A stretch of one colour run in one script: the unit that is shaped and drawn.
struct TextSpan {
    std::string text; // UTF-8
    int run = 0;      // index into DrawText::runs
    Script script = Script::Latin;
    bool rtl = false; // reads right to left (Arabic, and punctuation amid it)
};

struct TextLine {
    std::vector<TextSpan> spans; // visual order, left to right
};

// Breaks runs of text into lines and orders each line's spans for display.
// Lines break at "\n", and (when maxWidth > 0) at spaces or between CJK
// characters once the next word would not fit. A paragraph whose first
// strong character is Arabic reads right to left: its spans are placed right
// to left, while Latin stretches inside keep their own order. Arabic spans
// are shaped right to left by the font, so they are passed on in logical order.
class TextLayout {
public:
    using Measure = std::function<int(const TextSpan&)>; // width in pixels

    static std::vector<TextLine> layout(const std::vector<TextRun>& runs, float maxWidth, const Measure& measure);
    static Script scriptOf(char32_t c);
    static bool isSpace(char32_t c);
    // Decodes UTF-8; invalid bytes become U+FFFD.
    static std::u32string decode(const std::string& text);
    static void append(std::string& out, char32_t c);
};

} // namespace engine
