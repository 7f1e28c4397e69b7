/*
 * Finds a font file for each face at construction, then opens fonts on request and caches them by
 * face, weight, size and outline. Discovery looks for known file names first, asks fc-match next,
 * and as a last resort uses any font file it indexed. Requests pass from a text span to a face,
 * from the face to a file with fallbacks, and from there to an open font. The set owns the open
 * fonts and closes them in its destructor, so callers must not close them or keep them longer than
 * the set.
 */
#include "engine/backend/sdl/FontSet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Wanted {
    FontFace face;
    std::vector<const char*> regular; // file names, best first
    std::vector<const char*> bold;
    int collectionIndex; // Noto Sans CJK .ttc order: JP, KR, SC, TC, HK
    const char* pattern; // for fc-match when no file is found by name
};

// The three CJK rows name the same collection files and differ in the index, which picks the
// regional face inside them.
const std::vector<Wanted>& wantedFonts() {
    static const std::vector<Wanted> wanted{
        {FontFace::Latin, {"NotoSans-Regular.ttf", "DejaVuSans.ttf"}, {"NotoSans-Bold.ttf", "DejaVuSans-Bold.ttf"}, 0,
         "Noto Sans"},
        {FontFace::Arabic, {"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf"},
         {"NotoSansArabic-Bold.ttf", "NotoNaskhArabic-Bold.ttf"}, 0, "Noto Sans Arabic:lang=ar"},
        {FontFace::Japanese, {"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 0, "Noto Sans CJK JP:lang=ja"},
        {FontFace::Korean, {"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 1, "Noto Sans CJK KR:lang=ko"},
        {FontFace::Chinese, {"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 2, "Noto Sans CJK SC:lang=zh-cn"},
        {FontFace::Symbols, {"DejaVuSans.ttf"}, {"DejaVuSans-Bold.ttf"}, 0, "DejaVu Sans"},
    };
    return wanted;
}

// Order matters: the index keeps the first file of a given name, so a system font wins over a copy
// in the home directory.
std::vector<fs::path> fontRoots() {
    std::vector<fs::path> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) roots.push_back(fs::path(home) / ".local/share/fonts");
    return roots;
}

// Every font file under the usual roots, by file name (first found wins).
std::map<std::string, fs::path> indexFontFiles() {
    std::map<std::string, fs::path> files;
    for (const auto& root : fontRoots()) {
        std::error_code ec;
        // The error-code overloads make a missing root end this loop without throwing, and the
        // next root is still searched.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            auto ext = it->path().extension().string();
            if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.emplace(it->path().filename().string(), it->path());
        }
    }
    return files;
}

// Asks fontconfig for a file. It answers with its nearest match, so the result may belong to
// another family than the pattern names.
std::optional<fs::path> fcMatch(const char* pattern) {
    std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::array<char, 512> buffer{};
    std::string out;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
    // The format string prints no newline, so the output can be used as a path as it stands. Empty
    // output also covers a machine without fc-match.
    if (out.empty() || !fs::exists(out)) return std::nullopt;
    return fs::path(out);
}

} // namespace

FontSet::FontSet() {
    if (TTF_Init() != 0) {
        Log::error(std::string("text is not drawn: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    discover();
}

FontSet::~FontSet() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    // Fonts must be closed before this call, and it balances only a TTF_Init that succeeded.
    if (ttfReady_) TTF_Quit();
}

// Fills the file table with a regular and a bold entry for each face found, so a face has either
// both weights or neither.
void FontSet::discover() {
    auto installed = indexFontFiles();
    auto byName = [&](const std::vector<const char*>& names) -> std::optional<fs::path> {
        for (const char* name : names)
            if (auto it = installed.find(name); it != installed.end()) return it->second;
        return std::nullopt;
    };
    for (const auto& w : wantedFonts()) {
        auto regular = byName(w.regular);
        if (!regular) regular = fcMatch(w.pattern);
        if (!regular) continue;
        // The index only has meaning inside a collection; a plain .ttf or .otf is opened at face
        // 0.
        int index = regular->extension() == ".ttc" ? w.collectionIndex : 0;
        files_[{w.face, false}] = {*regular, index, false};
        // With only NotoSansCJK-Regular.ttc installed, Korean gets that file at index 1 for both
        // weights, and its bold entry is marked for synthetic emboldening.
        if (auto bold = byName(w.bold)) files_[{w.face, true}] = {*bold, bold->extension() == ".ttc" ? w.collectionIndex : 0, false};
        else files_[{w.face, true}] = {*regular, index, true};
    }
    // Reached when neither the names nor fc-match gave a file for any face. Each face then gets
    // the same file, so the per-script warnings below stay quiet.
    if (files_.empty() && !installed.empty()) {
        // Better some glyphs than none.
        const fs::path& any = installed.begin()->second;
        Log::warn("no Noto fonts found; drawing text with " + any.string());
        for (const auto& w : wantedFonts()) {
            files_[{w.face, false}] = {any, 0, false};
            files_[{w.face, true}] = {any, 0, true};
        }
    }
    if (files_.empty()) {
        Log::error("no font files found under /usr/share/fonts: text is not drawn (install fonts-noto-core, fonts-noto-cjk)");
        return;
    }
    for (const auto& w : wantedFonts())
        if (!files_.count({w.face, false}))
            Log::warn(std::string("no font for '") + w.pattern + "': that script falls back to the Latin font");
}

// Tries the face itself, then Latin in the same weight, then the first entry of the table. That
// last one is a regular weight, because false sorts before true in the key.
std::optional<FontSet::File> FontSet::fileFor(FontFace face, bool bold) const {
    if (auto it = files_.find({face, bold}); it != files_.end()) return it->second;
    if (auto it = files_.find({FontFace::Latin, bold}); it != files_.end()) return it->second;
    if (!files_.empty()) return files_.begin()->second;
    return std::nullopt;
}

// A single kana anywhere settles on Japanese at once, even after Hangul. Hangul is therefore only
// remembered until all runs are read. Text with neither, including an empty block, yields Chinese.
FontFace FontSet::cjkFaceOf(const std::vector<TextRun>& runs) {
    bool hangul = false;
    for (const auto& run : runs) {
        for (char32_t c : TextLayout::decode(run.text)) {
            if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return FontFace::Japanese;
            hangul = hangul || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
        }
    }
    return hangul ? FontFace::Korean : FontFace::Chinese;
}

TTF_Font* FontSet::font(const TextSpan& span, FontFace cjkFace, bool bold, int pixelSize, int outline) {
    const FontFace face = span.script == Script::Arabic   ? FontFace::Arabic
                          : span.script == Script::Cjk    ? cjkFace
                          : span.script == Script::Symbol ? FontFace::Symbols
                                                          : FontFace::Latin;
    return font(face, bold, pixelSize, outline);
}

// Returns the cached font for these settings, opening it on first use. Style, outline, direction
// and script are set once here, and the font is shared by everyone asking with the same key, so a
// caller that changes them changes them for all.
TTF_Font* FontSet::font(FontFace face, bool bold, int pixelSize, int outline) {
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 32);
    auto key = std::make_tuple(face, bold, pixelSize, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (auto file = fileFor(face, bold); file && ttfReady_) {
        // At SDL_ttf's default 72 dpi a point is a pixel.
        font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
        if (!font) {
            Log::warn("cannot open font " + file->path.string() + ": " + TTF_GetError());
        } else {
            if (file->synthesizeBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            if (outline > 0) TTF_SetFontOutline(font, outline);
            bool arabic = face == FontFace::Arabic;
            TTF_SetFontDirection(font, arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            if (arabic) TTF_SetFontScriptName(font, "Arab");
            else if (face == FontFace::Latin) TTF_SetFontScriptName(font, "Latn");
        }
    }
    // A null is stored too, so a file that fails to open is tried and logged once per key, not on
    // each request.
    open_[key] = font;
    return font;
}

} // namespace engine
