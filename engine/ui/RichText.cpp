/*
 * Turns a tagged string into coloured runs in three passes. tokenize cuts the text into plain
 * pieces and well-formed tags, pairTags marks the tags that have a partner, and parseColorTags
 * walks the tokens with a colour stack, dropping matched tags and copying everything else. Tokens
 * are views into the caller's string, while the finished runs own their text.
 */
#include "engine/ui/RichText.h"

#include <optional>
#include <string>

namespace engine {

namespace {

struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string_view text; // as written
    Color color;           // Open only
    bool matched = false;  // Open and Close: part of a pair
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the hex form bare or in double quotes. The length check comes before the loop so that v[i
// + 1] stays in range, and without an alpha pair the fourth channel keeps its 1. For example
// #FF8000 gives 1, 128/255 (about 0.5), 0 and alpha 1.
std::optional<Color> parseHex(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        const int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[k] = (hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

// Reads a tag starting at text[at] == '<', or nothing if it is not one of ours.
std::optional<Token> readTag(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view whole = text.substr(at, end - at + 1);
    constexpr std::string_view open = "<color=", close = "</color>";
    if (whole == close) return Token{Token::Kind::Close, whole, {}};
    if (whole.starts_with(open))
        if (auto c = parseHex(whole.substr(open.size(), whole.size() - open.size() - 1)))
            return Token{Token::Kind::Open, whole, *c};
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t plainStart = 0, i = 0;
    auto flushPlain = [&](std::size_t upTo) {
        if (upTo > plainStart) tokens.push_back({Token::Kind::Text, text.substr(plainStart, upTo - plainStart), {}});
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (auto tag = readTag(text, i)) {
            flushPlain(i);
            tokens.push_back(*tag);
            i += tag->text.size();
            plainStart = i;
        } else {
            // Steps past this '<' alone, not to the next '>', so in "< <color=#FF0000>" the real
            // tag is still found.
            ++i;
        }
    }
    flushPlain(text.size());
    return tokens;
}

void pairTags(std::vector<Token>& tokens) {
    std::vector<Token*> open;
    for (Token& t : tokens) {
        if (t.kind == Token::Kind::Open) {
            open.push_back(&t);
        } else if (t.kind == Token::Kind::Close && !open.empty()) {
            // A close tag takes the innermost open one, so with two opens and one close the outer
            // open stays unmatched and is printed. The pointers hold because tokens is not resized
            // here.
            open.back()->matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

} // namespace

std::vector<TextRun> parseColorTags(std::string_view text, Color base) {
    std::vector<Token> tokens = tokenize(text);
    pairTags(tokens);
    std::vector<TextRun> runs;
    std::vector<Color> colors{base};
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        if (runs.empty() || !(runs.back().color == colors.back())) runs.push_back({std::string(), colors.back()});
        runs.back().text += s;
    };
    for (const Token& t : tokens) {
        // Matched tags nest properly, so the pop never removes base. A tag alpha of 0.5 under a
        // base alpha of 0.5 pushes 0.25.
        if (!t.matched) append(t.text);
        else if (t.kind == Token::Kind::Open) colors.push_back(t.color.withAlpha(t.color.a * base.a));
        else colors.pop_back();
    }
    return runs;
}

} // namespace engine
