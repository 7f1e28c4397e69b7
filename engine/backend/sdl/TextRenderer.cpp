/*
 * Turns text commands into textures and copies them to the screen. draw works out a block's
 * overall alpha and cache key, has render build a texture the first time that key is seen, then
 * places and fades it. render lays out the lines, rasterises each span and composes the pieces on
 * one canvas. blocks_ carries the results between frames: draw stamps an entry with the frame
 * number, and evict frees those with too old a stamp.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backend/sdl/QuadGeometry.h"

namespace engine {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes the most opaque run as the alpha of the whole block. draw applies it when copying the
// texture, while keyOf and render divide it out of the colours: runs at 0.5 and 0.25 give 0.5 and
// are baked at 1.0 and 0.5.
float blockAlpha(const DrawText& text) {
    float a = 0;
    for (const auto& run : text.runs) a = std::max(a, run.color.a);
    return std::min(a, 1.0f);
}

int outlinePixels(const DrawText& text) {
    return text.outlineColor.a > 0 ? static_cast<int>(std::lround(text.outline)) : 0;
}

// Whatever changes render's pixels has to show up here, or two different labels would share one
// texture. alpha must be above zero, since the colours are divided by it.
std::string keyOf(const DrawText& text, float alpha) {
    std::string key;
    for (const auto& run : text.runs) {
        SDL_Color c = QuadGeometry::toSdl(run.color.withAlpha(run.color.a / alpha));
        key += run.text;
        key += '\x1f';
        key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    }
    key += '\x1e' + std::to_string(std::lround(text.fontSize)) + (text.bold ? "b" : "r");
    key += std::to_string(static_cast<int>(text.hAlign));
    if (int rim = outlinePixels(text)) {
        SDL_Color c = QuadGeometry::toSdl(text.outlineColor.withAlpha(text.outlineColor.a / alpha));
        key += "o" + std::to_string(rim);
        key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    }
    if (text.wrap) key += "w" + std::to_string(std::lround(text.box.width));
    return key;
}

// Calls merge(source pixel, destination pixel) for every pixel of `src`
// placed at (x, y) that lands inside `dst`, both as ARGB8888.
template <class Merge>
void eachPixel(SDL_Surface* dst, SDL_Surface* src, int x, int y, Merge merge) {
    // The conversion makes a temporary copy in a known layout; if it fails, dst is left as it was.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!converted) return;
    for (int row = 0; row < converted->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) + row * converted->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < converted->w; ++col) {
            int dx = x + col;
            if (dx >= 0 && dx < dst->w) merge(s[col], d[dx]);
        }
    }
}

// Copies `src` into `dst` at (x, y), keeping whichever pixel is more opaque:
// neighbouring spans may overlap by a pixel of overhang, and plain blending
// onto a transparent surface would darken antialiased edges.
void compose(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    eachPixel(dst, src, x, y, [](Uint32 s, Uint32& d) {
        if ((s >> 24) > (d >> 24)) d = s;
    });
}

// Draws `src` over `dst` at (x, y) with ordinary alpha blending: a glyph's
// fill over its outline.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    eachPixel(dst, src, x, y, [](Uint32 s, Uint32& d) {
        // The colours are not premultiplied, so they are weighted by alpha and divided by the
        // resulting one. White at alpha 128 over opaque black: keep is 127, outA is 255, and each
        // channel becomes 255 * 128 / 255 = 128. The early return for sa == 0 also keeps outA from
        // being zero.
        const Uint32 sa = s >> 24, da = d >> 24;
        if (sa == 0) return;
        const Uint32 keep = da * (255 - sa) / 255, outA = sa + keep;
        Uint32 out = outA << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            out |= ((sc * sa + dc * keep) / outA) << shift;
        }
        d = out;
    });
}

struct Span {
    SurfacePtr fill;
    SurfacePtr rim; // null without an outline
    // Borrowed, not closed here; the drawing pass needs its ascent to find the baseline.
    TTF_Font* font;
};

struct RenderedLine {
    std::vector<Span> spans;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, block] : blocks_)
        if (block.texture) SDL_DestroyTexture(block.texture);
}

TTF_Font* TextRenderer::fontFor(const TextSpan& span, const DrawText& text, FontFace cjkFace, int outline) {
    return fonts_.font(span, cjkFace, text.bold, static_cast<int>(std::lround(text.fontSize)), outline);
}

void TextRenderer::draw(const DrawText& text, float screenHeight, std::uint64_t frame) {
    float alpha = blockAlpha(text);
    // Leaving before keyOf avoids a division by zero. It also leaves lastUsed alone, so a label
    // that stays invisible can be evicted and is then rendered again when it returns.
    if (alpha <= 0 || text.fontSize < 1) return;
    auto [it, added] = blocks_.try_emplace(keyOf(text, alpha));
    Block& block = it->second;
    // A block without a texture is cached too, so a failed or empty render is not repeated until
    // the entry is evicted.
    if (added) block = render(text, alpha);
    block.lastUsed = frame;
    if (!block.texture) return;

    const Rect& box = text.box;
    float left = text.hAlign == HAlign::Left     ? box.x
                 : text.hAlign == HAlign::Center ? box.x + (box.width - block.width) / 2
                                                 : box.x + box.width - block.width;
    // Boxes measure y upwards from the bottom of the screen, SDL downwards from the top: with a
    // height of 600, a box at y 10 that is 40 high starts at 550.
    float top = screenHeight - (box.y + box.height);
    if (text.vAlign == VAlign::Middle) top += (box.height - block.height) / 2;
    else if (text.vAlign == VAlign::Bottom) top += box.height - block.height;
    // Whole pixels keep glyph edges sharp.
    SDL_FRect dst{std::round(left), std::round(top), static_cast<float>(block.width), static_cast<float>(block.height)};
    SDL_SetTextureAlphaMod(block.texture, static_cast<Uint8>(std::lround(alpha * 255)));
    SDL_RenderCopyF(renderer_, block.texture, nullptr, &dst);
}

void TextRenderer::evict(std::uint64_t frame, std::uint64_t maxAge) {
    std::erase_if(blocks_, [&](auto& item) {
        // With maxAge 60, a block last used in frame 100 survives frame 160 and goes in frame 161.
        if (item.second.lastUsed + maxAge >= frame) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

TextRenderer::Block TextRenderer::render(const DrawText& text, float alpha) {
    if (!fonts_.available()) return {};
    FontFace cjkFace = FontSet::cjkFaceOf(text.runs);
    const int rim = outlinePixels(text);
    const SDL_Color rimColor = QuadGeometry::toSdl(text.outlineColor.withAlpha(text.outlineColor.a / alpha));
    // Measures with the fill font alone, so an outline does not affect where lines wrap. A span
    // without a font counts as zero width.
    auto measure = [&](const TextSpan& span) {
        int w = 0, h = 0;
        TTF_Font* font = fontFor(span, text, cjkFace);
        if (font) TTF_SizeUTF8(font, span.text.c_str(), &w, &h);
        return w;
    };
    auto lines = TextLayout::layout(text.runs, text.wrap ? text.box.width : 0, measure);

    std::vector<RenderedLine> rendered;
    int width = 0, height = 0;
    TTF_Font* latin = fontFor({}, text, cjkFace);
    for (const auto& line : lines) {
        RenderedLine out;
        for (const auto& span : line.spans) {
            TTF_Font* font = fontFor(span, text, cjkFace);
            if (!font || span.text.empty()) continue;
            SDL_Color c = QuadGeometry::toSdl(text.runs[span.run].color.withAlpha(text.runs[span.run].color.a / alpha));
            SurfacePtr surface(TTF_RenderUTF8_Blended(font, span.text.c_str(), c), SDL_FreeSurface);
            if (!surface) continue;
            SurfacePtr outline(nullptr, SDL_FreeSurface);
            if (TTF_Font* rimFont = rim ? fontFor(span, text, cjkFace, rim) : nullptr)
                outline.reset(TTF_RenderUTF8_Blended(rimFont, span.text.c_str(), rimColor));
            out.width += surface->w;
            out.ascent = std::max(out.ascent, TTF_FontAscent(font));
            out.descent = std::max(out.descent, -TTF_FontDescent(font));
            out.spans.push_back({std::move(surface), std::move(outline), font});
        }
        if (out.spans.empty() && latin) { // an empty line still takes its height
            out.ascent = TTF_FontAscent(latin);
            out.descent = -TTF_FontDescent(latin);
        }
        width = std::max(width, out.width);
        height += out.ascent + out.descent;
        rendered.push_back(std::move(out));
    }
    // Text made only of empty lines has height but no width, and gets no texture.
    if (width <= 0 || height <= 0) return {};

    // The outline grows the block by its width on every side.
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width + 2 * rim, height + 2 * rim, 32, SDL_PIXELFORMAT_ARGB8888),
                      SDL_FreeSurface);
    if (!canvas) return {};
    // All outlines go down before the first fill, so a span's rim cannot cover the fill of its
    // neighbour.
    for (bool rims : {true, false}) {
        if (rims && !rim) continue;
        int y = rim;
        for (const auto& line : rendered) {
            // Lines are aligned within the widest one: if that is 100 wide, a line of 60 with a
            // rim of 2 starts at 2, 22 or 42.
            int x = rim + (text.hAlign == HAlign::Left     ? 0
                           : text.hAlign == HAlign::Center ? (width - line.width) / 2
                                                           : width - line.width);
            for (const auto& span : line.spans) {
                // Fonts in a line share a baseline: with a line ascent of 20, a font whose ascent
                // is 16 starts 4 pixels lower.
                const int top = y + line.ascent - TTF_FontAscent(span.font);
                // Fills over an outline must blend so that it shows through their soft edges. The
                // outline image has rim extra pixels on each side, hence its shift up and left.
                if (!rims) (rim ? blendOver : compose)(canvas.get(), span.fill.get(), x, top);
                else if (span.rim) compose(canvas.get(), span.rim.get(), x - rim, top - rim);
                x += span.fill->w;
            }
            y += line.ascent + line.descent;
        }
    }
    Block block{SDL_CreateTextureFromSurface(renderer_, canvas.get()), width + 2 * rim, height + 2 * rim, 0};
    if (block.texture) SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
    return block;
}

} // namespace engine
