#include "engine/backend/sdl/EmojiPainter.h"

#include <algorithm>
#include <memory>

#include "engine/backend/sdl/TextLayout.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kStrikeSize = 109; // the font's only bitmap size

// Characters the font maps but draws nothing for: controls and the space, the
// joiner and the colour selector of emoji sequences, the tags of flag sequences.
bool invisible(char32_t c) { return c <= 0x20 || c == 0x200D || c == 0xFE0F || (c >= 0xE0000 && c <= 0xE007F); }
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
} // namespace

EmojiPainter::EmojiPainter() {
    if (TTF_Init() != 0) {
        Log::warn(std::string("emoji art falls back to shapes: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    font_ = TTF_OpenFont(kFontPath, kStrikeSize);
    if (!font_) Log::warn(std::string("emoji art falls back to shapes: cannot open ") + kFontPath + ": " + TTF_GetError());
}

EmojiPainter::~EmojiPainter() {
    if (font_) TTF_CloseFont(font_);
    if (ttfReady_) TTF_Quit();
}

std::shared_ptr<Texture> EmojiPainter::paint(const std::string& utf8, int size) {
    if (!font_ || size <= 0) return nullptr;
    SurfacePtr glyph(TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    // SDL_ttf caches each colour bitmap it renders (some 70 KB at this size) for the font's lifetime;
    // a glyph is painted here once, for an atlas or an icon, so setting the size again drops the cache.
    TTF_SetFontSize(font_, kStrikeSize);
    if (!glyph) return nullptr;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    if (!rgba) return nullptr;
    // Fit the glyph's box into the square, keeping its proportions.
    const float scale = static_cast<float>(size) / static_cast<float>(std::max(rgba->w, rgba->h));
    const int w = std::max(1, static_cast<int>(rgba->w * scale)), h = std::max(1, static_cast<int>(rgba->h * scale));
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface);
    if (!scaled) return nullptr;
    SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(rgba.get(), nullptr, scaled.get(), nullptr);

    auto texture = Texture::create("emoji:" + utf8, size, size);
    bool inked = false;
    const int left = (size - w) / 2, top = (size - h) / 2;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(scaled->pixels) + y * scaled->pitch;
        std::copy(row, row + w * 4, &texture->rgba[(static_cast<std::size_t>(top + y) * size + left) * 4]);
        for (int x = 0; x < w && !inked; ++x) inked = row[x * 4 + 3] > 0;
    }
    return inked ? texture : nullptr;
}

bool EmojiPainter::has(const std::string& utf8) {
    if (!font_) return false;
    const std::u32string text = TextLayout::decode(utf8);
    return std::any_of(text.begin(), text.end(),
                       [this](char32_t c) { return !invisible(c) && TTF_GlyphIsProvided32(font_, c); });
}

} // namespace engine
