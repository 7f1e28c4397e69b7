#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include <vector>

#include <SDL_ttf.h>

#include "engine/backend/sdl/TextLayout.h"

namespace engine {

// The faces text is drawn with. Noto Sans CJK carries regional glyph forms
// for the same characters, so Japanese, Korean and Chinese each get theirs.
enum class FontFace { Latin, Arabic, Japanese, Korean, Chinese, Symbols };

// Finds the Noto fonts installed on this machine and opens them on demand at
// each pixel size. Arabic faces shape right to left.
class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Null when no font file at all was found (logged once, at start). An
    // outline font draws each glyph grown by `outline` pixels all round.
    TTF_Font* font(FontFace face, bool bold, int pixelSize, int outline = 0);
    // The font for one span of a block whose CJK text reads as `cjkFace`.
    TTF_Font* font(const TextSpan& span, FontFace cjkFace, bool bold, int pixelSize, int outline = 0);
    // Kana marks Japanese and Hangul Korean; Han alone reads as Chinese.
    static FontFace cjkFaceOf(const std::vector<TextRun>& runs);
    bool available() const { return !files_.empty(); }

private:
    struct File {
        std::filesystem::path path;
        int index = 0;       // face inside a .ttc collection
        bool synthesizeBold = false; // no bold file: the regular one, emboldened
    };
    void discover();
    std::optional<File> fileFor(FontFace face, bool bold) const;

    std::map<std::pair<FontFace, bool>, File> files_;
    std::map<std::tuple<FontFace, bool, int, int>, TTF_Font*> open_;
    bool ttfReady_ = false;
};

} // namespace engine
