#include "content/art/ItemArt.h"

#include <algorithm>
#include <map>
#include <vector>

#include "content/art/ItemStories.h"
#include "content/art/ShapeArt.h"
#include "engine/render/GlyphPainter.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace ItemArt {

namespace {

// A cell: the glyph with room round it for the shadow below and the blur.
struct CellSize {
    int glyph, cell, drop, blur;
};
constexpr CellSize kFullSize{kGlyphSize, kGlyphSize + 16, 6, 4};
// The floor draws an item's cell some 63 pixels wide: its atlas holds them at
// half size, averaged down from full-size glyphs.
constexpr CellSize kFloorSize{kGlyphSize / 2, (kGlyphSize + 16) / 2, 3, 2};
constexpr int kColumns = 10;

std::string itemName(int id, bool product) { return "emoji" + std::to_string(id) + (product ? "_2" : "_1"); }

// Alpha of the glyph blurred by a box of 2 * blur + 1 pixels, both ways.
std::vector<float> blurredAlpha(const Texture& glyph, int blur) {
    const int n = glyph.width;
    std::vector<float> a(static_cast<std::size_t>(n) * n), tmp(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = glyph.rgba[i * 4 + 3] / 255.0f;
    auto pass = [n, blur](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float sum = 0;
                for (int d = -blur; d <= blur; ++d) {
                    const int sx = horizontal ? x + d : x, sy = horizontal ? y : y + d;
                    if (sx >= 0 && sx < n && sy >= 0 && sy < n) sum += in[static_cast<std::size_t>(sy) * n + sx];
                }
                out[static_cast<std::size_t>(y) * n + x] = sum / (2 * blur + 1);
            }
    };
    pass(a, tmp, true);
    pass(tmp, a, false);
    return a;
}

// The glyph at half its size, each pixel the mean of four weighted by their
// alpha, so edges keep their colour.
std::shared_ptr<Texture> halved(const Texture& glyph) {
    const int n = glyph.width / 2;
    auto out = Texture::create(glyph.name, n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float rgb[3] = {0, 0, 0}, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* s = &glyph.rgba[(static_cast<std::size_t>(2 * y + k / 2) * glyph.width + 2 * x + k % 2) * 4];
                for (int c = 0; c < 3; ++c) rgb[c] += s[c] * s[3];
                alpha += s[3];
            }
            std::uint8_t* d = &out->rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            for (int c = 0; c < 3; ++c) d[c] = alpha > 0 ? static_cast<std::uint8_t>(rgb[c] / alpha + 0.5f) : 0;
            d[3] = static_cast<std::uint8_t>(alpha / 4 + 0.5f);
        }
    return out;
}

// The glyph over its shadow, into cell (cx, cy) of the atlas.
void drawCell(Texture& atlas, const Texture& glyph, int cx, int cy, const CellSize& size) {
    const int n = glyph.width, drop = size.drop;
    const int ox = cx * size.cell + (size.cell - n) / 2, oy = cy * size.cell + (size.cell - n) / 2 - drop / 2;
    const std::vector<float> shadow = blurredAlpha(glyph, size.blur);
    for (int y = 0; y < n + drop; ++y)
        for (int x = 0; x < n; ++x) {
            std::uint8_t* d = &atlas.rgba[(static_cast<std::size_t>(oy + y) * atlas.width + ox + x) * 4];
            const float sa = y >= drop ? 0.35f * shadow[static_cast<std::size_t>(y - drop) * n + x] : 0;
            float r = 0, g = 0, b = 0, a = sa;
            if (y < n) {
                const std::uint8_t* s = &glyph.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
                const float ga = s[3] / 255.0f, keep = a * (1 - ga);
                a = ga + keep;
                if (a > 0) r = s[0] * ga / a, g = s[1] * ga / a, b = s[2] * ga / a;
            }
            d[0] = static_cast<std::uint8_t>(r), d[1] = static_cast<std::uint8_t>(g), d[2] = static_cast<std::uint8_t>(b);
            d[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
        }
}

std::shared_ptr<Sprite> sprite(const std::string& name, std::shared_ptr<Texture> texture, Rect rect) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pixelsPerUnit = 100;
    return s;
}

// One glyph at full size in a texture of its own, painted when first drawn.
std::shared_ptr<Sprite> fullSize(const std::string& name, const std::string& utf8) {
    auto texture = Texture::deferred(name, kFullSize.cell, kFullSize.cell, [utf8](Texture& t) {
        if (GlyphPainter* painter = GlyphPainter::installed())
            if (const auto glyph = painter->paint(utf8, kFullSize.glyph)) drawCell(t, *glyph, 0, 0, kFullSize);
    });
    return sprite(name, std::move(texture), {0, 0, kFullSize.cell, kFullSize.cell});
}

// Every item has an entry under its own name: its emoji, or where no font can
// draw it (headless, or a glyph the fonts lack) a white shape to be tinted,
// renamed after the item so that asking the atlas for the item's name finds
// it either way.
struct Atlas {
    std::map<std::string, Look> looks;                   // the floor's: cells of the half-size atlas
    std::map<std::string, std::shared_ptr<Sprite>> full; // the same, each emoji its own full-size texture
};

struct Wanted {
    std::string name;
    const char* utf8;
    std::shared_ptr<Sprite> standIn;
};

std::vector<Wanted> wantedItems() {
    const auto box = ShapeArt::roundedRect("itemBox", 100, 100, 16);
    const auto disc = ShapeArt::disc("itemDisc", 100);
    const auto diamond = ShapeArt::roundedRect("itemDiamond", 60, 60, 12);
    std::vector<Wanted> wanted;
    for (int id = 1; id <= ItemStories::kLines; ++id) {
        wanted.push_back({itemName(id, false), ItemStories::lines[id - 1].raw, box});
        wanted.push_back({itemName(id, true), ItemStories::lines[id - 1].product, disc});
    }
    for (int k = 1; k <= ItemStories::kEventItems; ++k)
        wanted.push_back({"buff" + std::to_string(k), ItemStories::eventItems[k - 1], diamond});
    wanted.push_back({"buff_gift", ItemStories::gift, diamond});
    return wanted;
}

std::shared_ptr<Sprite> renamed(const Sprite& shape, const std::string& name) {
    auto sprite = std::make_shared<Sprite>(shape);
    sprite->name = name;
    return sprite;
}

const Atlas& atlas() {
    static const Atlas built = [] {
        Atlas out;
        const std::vector<Wanted> wanted = wantedItems();
        GlyphPainter* painter = GlyphPainter::installed();
        const int rows = (static_cast<int>(wanted.size()) + kColumns - 1) / kColumns;
        // The font's character map decides now which items have a look; the glyphs are painted, with
        // shadow and blur, on the atlas's first draw (never, headless).
        struct Cell {
            const char* utf8;
            int cx, cy;
        };
        auto cells = std::make_shared<std::vector<Cell>>();
        const int side = kFloorSize.cell;
        auto texture = Texture::deferred(kAtlas, kColumns * side, rows * side, [cells](Texture& t) {
            if (GlyphPainter* painter = GlyphPainter::installed())
                for (const Cell& c : *cells)
                    if (const auto glyph = painter->paint(c.utf8, kFullSize.glyph))
                        drawCell(t, *halved(*glyph), c.cx, c.cy, kFloorSize);
        });
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const Wanted& w = wanted[i];
            if (!painter || !painter->has(w.utf8)) {
                out.looks[w.name] = {renamed(*w.standIn, w.name), false};
                out.full[w.name] = out.looks[w.name].sprite;
                continue;
            }
            const int cx = static_cast<int>(i) % kColumns, cy = static_cast<int>(i) / kColumns;
            cells->push_back({w.utf8, cx, cy});
            const Rect rect{static_cast<float>(cx * side), static_cast<float>(cy * side), float(side), float(side)};
            out.looks[w.name] = {sprite(w.name, texture, rect), true};
            out.full[w.name] = fullSize(w.name, w.utf8);
        }
        return out;
    }();
    return built;
}

} // namespace

Look item(int id, bool product) { return atlas().looks.at(itemName(id, product)); }

Look eventItem(int k) { return atlas().looks.at("buff" + std::to_string(k)); }

Look gift() { return atlas().looks.at("buff_gift"); }

Look icon(const std::string& utf8, const std::shared_ptr<Sprite>& fallback) {
    static std::map<std::string, std::shared_ptr<Sprite>> painted;
    auto [it, added] = painted.try_emplace(utf8);
    if (added)
        if (GlyphPainter* painter = GlyphPainter::installed(); painter && painter->has(utf8))
            it->second = fullSize("icon:" + utf8, utf8);
    return it->second ? Look{it->second, true} : Look{fallback, false};
}

void registerAtlas(Resources& resources) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& [name, art] : atlas().full) sprites.push_back(art);
    resources.registerAtlas(kLoadingAtlas, sprites);
    resources.registerAtlas(kAtlas, std::move(sprites));
}

} // namespace ItemArt
