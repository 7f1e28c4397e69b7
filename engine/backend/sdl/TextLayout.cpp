/*
 * Turns runs of UTF-8 text into lines of spans ordered for drawing from left to right. Text is
 * decoded and cut into paragraphs, each character gets a script and a direction, and words are
 * packed greedily into lines by the widths the caller's measure returns. Spans stay in reading
 * order until a line is complete; only then are they reordered, because wrapping must follow the
 * order of reading. The helpers keep no state between calls.
 */
#include "engine/backend/sdl/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {

// One code point, not a shape in a font; run is the index of the TextRun it came from.
struct Glyph {
    char32_t c;
    int run;
    Script script;
    bool space;
    bool neutral; // spaces and punctuation take the direction of the text around them
    bool rtl = false;
};

bool inRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// std::ispunct is only defined for values that fit an unsigned char, hence the 0x80 test. Digits
// are not neutral: they count as Latin.
bool isNeutral(char32_t c) { return TextLayout::isSpace(c) || (c < 0x80 && std::ispunct(static_cast<int>(c))); }

bool startsRightToLeft(const std::vector<Glyph>& glyphs) {
    for (const auto& g : glyphs)
        if (!g.neutral) return g.script == Script::Arabic;
    // Empty or purely neutral text, such as "...", runs left to right.
    return false;
}

char32_t mirrored(char32_t c) {
    switch (c) {
    case U'(': return U')';
    case U')': return U'(';
    case U'[': return U']';
    case U']': return U'[';
    case U'{': return U'}';
    case U'}': return U'{';
    case U'<': return U'>';
    case U'>': return U'<';
    default: return c;
    }
}

// A closing bracket runs the way its opening one does, so a pair reads as one.
void pairBrackets(std::vector<Glyph>& glyphs) {
    // Indexes of brackets still open, innermost last. In a left-to-right paragraph reading Latin,
    // Arabic, ( Arabic ), Latin, the opening bracket sits between Arabic and runs right to left,
    // while the closing one falls to the paragraph's direction until it is given its partner's
    // here. A closer that does not match the innermost bracket keeps its own.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const char32_t c = glyphs[i].c;
        if (c == U'(' || c == U'[' || c == U'{') open.push_back(i);
        else if (!open.empty() && mirrored(c) == glyphs[open.back()].c && c != glyphs[open.back()].c) {
            glyphs[i].rtl = glyphs[open.back()].rtl;
            open.pop_back();
        }
    }
}

// Neutrals between two stretches of one direction run that way; between
// directions, and at the paragraph's ends, they follow the paragraph, as
// bidirectional text does. Spaces also join the script on their side, so
// they shape with it.
void resolveNeutrals(std::vector<Glyph>& glyphs) {
    const bool rtl = startsRightToLeft(glyphs);
    for (auto& g : glyphs) g.rtl = g.script == Script::Arabic;
    for (std::size_t begin = 0; begin < glyphs.size();) {
        if (!glyphs[begin].neutral) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < glyphs.size() && glyphs[end].neutral) ++end;
        const bool before = begin > 0 ? glyphs[begin - 1].rtl : rtl;
        const bool after = end < glyphs.size() ? glyphs[end].rtl : rtl;
        const bool dir = before == after ? before : rtl;
        // The neighbour running the same way, else none (then Latin).
        std::optional<Script> side;
        if (begin > 0 && glyphs[begin - 1].rtl == dir) side = glyphs[begin - 1].script;
        else if (end < glyphs.size() && glyphs[end].rtl == dir) side = glyphs[end].script;
        for (std::size_t i = begin; i < end; ++i) {
            glyphs[i].rtl = dir;
            // Punctuation keeps its Latin script even when it runs right to left, which gives the
            // spans that spansOf() has to reverse.
            if (glyphs[i].space) glyphs[i].script = dir ? Script::Arabic : side.value_or(Script::Latin);
        }
        begin = end;
    }
    pairBrackets(glyphs);
}

std::vector<std::vector<Glyph>> paragraphs(const std::vector<TextRun>& runs) {
    // Starts with one paragraph, so empty input still gives one blank line, and a final newline
    // adds another.
    std::vector<std::vector<Glyph>> out(1);
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        for (char32_t c : TextLayout::decode(runs[r].text)) {
            if (c == U'\r') continue;
            if (c == U'\n') {
                out.emplace_back();
                continue;
            }
            const bool space = TextLayout::isSpace(c);
            out.back().push_back({c, r, space ? Script::Latin : TextLayout::scriptOf(c), space, isNeutral(c)});
        }
    }
    for (auto& p : out) resolveNeutrals(p);
    return out;
}

// Spans of glyphs [begin, end) in logical order: one per change of run,
// script or direction. Only Arabic fonts shape right to left, so punctuation
// running that way in another font is passed on already reversed, its
// brackets mirrored.
std::vector<TextSpan> spansOf(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end) {
    std::vector<TextSpan> spans;
    std::u32string text;
    auto close = [&] {
        if (spans.empty()) return;
        TextSpan& span = spans.back();
        if (span.rtl && span.script != Script::Arabic) {
            // For example, "(!" becomes "!(" by reversal and "!)" by mirroring.
            std::reverse(text.begin(), text.end());
            for (char32_t& c : text) c = mirrored(c);
        }
        for (char32_t c : text) TextLayout::append(span.text, c);
        text.clear();
    };
    for (std::size_t i = begin; i < end; ++i) {
        const Glyph& g = glyphs[i];
        if (spans.empty() || spans.back().run != g.run || spans.back().script != g.script || spans.back().rtl != g.rtl) {
            // Must run before the push: it writes the gathered text into the span that is still
            // last.
            close();
            spans.push_back({{}, g.run, g.script, g.rtl});
        }
        text.push_back(g.c);
    }
    close();
    return spans;
}

int widthOf(const std::vector<TextSpan>& spans, const TextLayout::Measure& measure) {
    int w = 0;
    for (const auto& s : spans) w += measure(s);
    return w;
}

// A break falls after the last of several spaces and on either side of a CJK character, but not at
// a hyphen: "ab  cd" breaks after its second space, "ab-cd" nowhere inside.
bool breaksAfter(const std::vector<Glyph>& glyphs, std::size_t i) {
    if (i + 1 >= glyphs.size()) return true;
    const Glyph& g = glyphs[i];
    const Glyph& next = glyphs[i + 1];
    if (g.space) return !next.space;
    return g.script == Script::Cjk || (next.script == Script::Cjk && !next.space);
}

// Arabic spans run right to left; in a right-to-left paragraph everything is
// mirrored except stretches of left-to-right spans, which keep their order.
void orderForDisplay(std::vector<TextSpan>& spans, bool rtlParagraph) {
    auto isRtl = [](const TextSpan& s) { return s.rtl; };
    if (rtlParagraph) std::reverse(spans.begin(), spans.end());
    // With L for left-to-right spans and R for right-to-left ones, L1 R1 R2 L2 becomes L1 R2 R1 L2
    // in a left-to-right paragraph. In a right-to-left one, R1 L1 L2 R2 is reversed whole and ends
    // as R2 L1 L2 R1.
    bool flipRtl = !rtlParagraph; // the stretches to put back into reading order
    auto it = spans.begin();
    while (it != spans.end()) {
        if (isRtl(*it) != flipRtl) {
            ++it;
            continue;
        }
        auto end = std::find_if(it, spans.end(), [&](const TextSpan& s) { return isRtl(s) != flipRtl; });
        std::reverse(it, end);
        it = end;
    }
}

} // namespace

std::vector<TextLine> TextLayout::layout(const std::vector<TextRun>& runs, float maxWidth, const Measure& measure) {
    std::vector<TextLine> lines;
    for (const auto& glyphs : paragraphs(runs)) {
        bool rtl = startsRightToLeft(glyphs);
        auto emit = [&](std::size_t begin, std::size_t end) {
            while (end > begin && glyphs[end - 1].space) --end; // trailing spaces take no room
            TextLine line{spansOf(glyphs, begin, end)};
            orderForDisplay(line.spans, rtl);
            lines.push_back(std::move(line));
        };
        if (maxWidth <= 0) { // nothing to wrap at: one line, and no word needs measuring
            emit(0, glyphs.size());
            continue;
        }
        std::size_t lineBegin = 0, wordBegin = 0;
        int lineWidth = 0; // up to the end of the last word, trailing spaces included
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (!breaksAfter(glyphs, i)) continue;
            std::size_t inkEnd = i + 1;
            while (inkEnd > wordBegin && glyphs[inkEnd - 1].space) --inkEnd;
            // Trailing spaces are measured apart, since they may hang past the edge. At maxWidth
            // 100 with 50 used, a word of ink 50 and space 10 still fits and leaves lineWidth at
            // 110, so the next word wraps.
            int ink = widthOf(spansOf(glyphs, wordBegin, inkEnd), measure);
            int full = ink + widthOf(spansOf(glyphs, inkEnd, i + 1), measure);
            // The first word of a line stays put, so one wider than maxWidth overflows instead of
            // leaving an empty line above it.
            if (wordBegin > lineBegin && lineWidth + ink > maxWidth) {
                emit(lineBegin, wordBegin);
                lineBegin = wordBegin;
                lineWidth = 0;
            }
            lineWidth += full;
            wordBegin = i + 1;
        }
        // An empty paragraph skips the loop and gets a line without spans here, which keeps blank
        // lines.
        emit(lineBegin, glyphs.size());
    }
    return lines;
}

Script TextLayout::scriptOf(char32_t c) {
    if (inRange(c, 0x0600, 0x06FF) || inRange(c, 0x0750, 0x077F) || inRange(c, 0x08A0, 0x08FF) ||
        inRange(c, 0xFB50, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF))
        return Script::Arabic;
    if (inRange(c, 0x1100, 0x11FF) || inRange(c, 0x2E80, 0x2FDF) || inRange(c, 0x3000, 0x30FF) ||
        inRange(c, 0x3130, 0x318F) || inRange(c, 0x31F0, 0x31FF) || inRange(c, 0x3400, 0x4DBF) ||
        inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xAC00, 0xD7AF) || inRange(c, 0xF900, 0xFAFF) ||
        inRange(c, 0xFF00, 0xFFEF) || inRange(c, 0x20000, 0x2FA1F))
        return Script::Cjk;
    if (inRange(c, 0x2190, 0x21FF) || inRange(c, 0x2600, 0x27BF) || inRange(c, 0x2B00, 0x2BFF)) return Script::Symbol;
    // Latin is also the answer for every range not listed, Cyrillic and digits included.
    return Script::Latin;
}

bool TextLayout::isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

std::u32string TextLayout::decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // Checked before the loop reads ahead, so a sequence cut off by the end of the text is not
        // read past it.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok || c > 0x10FFFF) {
            // Skipping one byte, not the whole sequence, lets decoding pick up at the next good
            // character: E2 82 41 gives U+FFFD twice, then A.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// The reverse of decode(): U+20AC becomes E2 82 AC. Values must not exceed 0x10FFFF, which
// decode() ensures.
void TextLayout::append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace engine
