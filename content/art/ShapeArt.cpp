/*
 * Paints shapes into textures from formulas instead of image files. Each public function works out
 * its sizes and ends in paint, which takes a function from pixel position to colour. Shapes with
 * soft edges measure a signed distance, negative inside, and turn it into alpha. The smaller of
 * two distances joins two shapes; the larger keeps their overlap. y grows downwards from the top
 * row. The sliced functions reuse sprites from static maps, while the others make a new one at
 * each call.
 */
#include "content/art/ShapeArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace ShapeArt {

namespace {

using engine::Color;

// Adding 0.5 rounds to the nearest byte instead of down, so 0.5 becomes 128; the clamp keeps the
// cast within 0 to 255.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Every pixel from a function of its centre, giving colour and coverage; painted
// when first drawn, so `shade` keeps copies of what it reads.
std::shared_ptr<engine::Sprite> paint(const std::string& name, int w, int h, float pixelsPerUnit,
                                      std::function<Color(float x, float y)> shade) {
    // The callback outlives this call, so a lambda handed to paint must capture by value; a
    // reference to a caller's local would dangle.
    auto texture = engine::Texture::deferred(name, w, h, [shade = std::move(shade)](engine::Texture& t) {
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                const Color c = shade(x + 0.5f, y + 0.5f);
                // Four bytes per pixel, row by row: in a texture 10 wide, pixel (3, 2) starts at
                // byte (2 * 10 + 3) * 4 = 92.
                std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
                p[0] = channel(c.r), p[1] = channel(c.g), p[2] = channel(c.b), p[3] = channel(c.a);
            }
    });
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Signed distance to a rounded box centred in w x h; negative inside.
float roundedBoxDistance(float x, float y, float w, float h, float r) {
    // Symmetry folds the point into one quarter, and qx and qy are measured from the centre of
    // that corner's arc. In a 20 x 20 box with r = 5, the middle gives -5 and -5, a distance of
    // -10; the outer corner gives 5 and 5, about 2.07 outside. r must not exceed half the shorter
    // side.
    const float qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// One pixel of anti-aliasing at the edge.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

} // namespace

std::shared_ptr<engine::Sprite> roundedRect(const std::string& name, int w, int h, int radius, Color color,
                                            float pixelsPerUnit) {
    // A radius too big for the box is cut to half its shorter side: 40 x 20 with radius 30 gets 10
    // and becomes a pill.
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    return paint(name, w, h, pixelsPerUnit, [=](float x, float y) {
        return color.withAlpha(color.a * coverage(roundedBoxDistance(x, y, float(w), float(h), r)));
    });
}

std::shared_ptr<engine::Sprite> disc(const std::string& name, int diameter, Color color, float pixelsPerUnit) {
    return roundedRect(name, diameter, diameter, diameter / 2, color, pixelsPerUnit);
}

std::shared_ptr<engine::Sprite> cog(const std::string& name, int diameter, int teeth, Color color,
                                    float pixelsPerUnit) {
    const float half = static_cast<float>(diameter) / 2;
    // The tip stops a pixel short of the texture, leaving room for the soft edge. A diameter of
    // 100 gives tip 49, root 39 and hole 16.
    const float tip = half - 1, root = half * 0.78f, hole = half * 0.32f;
    return paint(name, diameter, diameter, pixelsPerUnit, [=](float x, float y) {
        const float dx = x - half, dy = y - half;
        const float r = std::hypot(dx, dy);
        // A squared-off wave around the rim gives flat tooth tops with soft flanks.
        const float wave = 0.5f + 0.5f * std::cos(static_cast<float>(teeth) * std::atan2(dy, dx));
        const float tooth = std::clamp((wave - 0.3f) * 3.0f, 0.0f, 1.0f);
        const float rim = root + tooth * (tip - root);
        // Swapping the terms of the second distance turns the hole inside out, so the smaller
        // coverage keeps what is inside the rim and outside the hole.
        const float cover = std::min(coverage(r - rim), coverage(hole - r));
        return color.withAlpha(color.a * cover);
    });
}

std::shared_ptr<engine::Sprite> stripes(const std::string& name, int w, int h, Color a, Color b,
                                        float pixelsPerUnit) {
    const float period = static_cast<float>(w) / 4; // four stripes per tile, so the tile repeats cleanly
    return paint(name, w, h, pixelsPerUnit, [=](float x, float y) {
        // The sum x + y is constant along a diagonal. With w = 64 the period is 16: a sum of 1
        // gives phase 0.06 and colour a, a sum of 9 gives 0.56 and colour b.
        const float phase = std::fmod(x + y + period * 16, period) / period;
        return phase < 0.5f ? a : b;
    });
}

namespace {

// The lip along a raised box's bottom grows with the box up to 10 pixels.
float raisedLip(int h) { return std::clamp(h * 0.06f, 2.0f, 10.0f); }

// A raised box of w x h whose top-to-bottom shade runs from row `shadeTop` to
// row h - `shadeBottom` and holds still above and below.
std::shared_ptr<engine::Sprite> raisedBox(const std::string& name, int w, int h, int radius, int edge, float lip,
                                          float shadeTop, float shadeBottom, float pixelsPerUnit) {
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    const float shadeRows = std::max(h - shadeTop - shadeBottom, 1.0f);
    return paint(name, w, h, pixelsPerUnit, [=](float x, float y) {
        const float d = roundedBoxDistance(x, y, float(w), float(h), r);
        // The lip is the rim of the same box lifted by `lip`: visible only along the bottom.
        const float lifted = roundedBoxDistance(x, y + lip, float(w), float(h), r);
        float shade = 1.0f - 0.12f * std::clamp((y - shadeTop) / shadeRows, 0.0f, 1.0f);
        // Later tests win: the rim covers the lip, which covers the ramp from 1 down to 0.88. With
        // lip 10 and edge 4, the bottom ten rows show six of lip above four of rim.
        if (lifted > 0) shade = 0.72f;
        if (d > -static_cast<float>(edge)) shade = 0.62f;
        return Color{shade, shade, shade, coverage(d)};
    });
}

// Pixels of a sliced sprite's middle: what gets stretched.
constexpr int kMiddle = 4;
// Rows that carry a sliced raised box's shade, enough for a smooth ramp.
constexpr int kShadeRows = 32;

// The map shares ownership, so cached sprites live until the program ends. Looking up a new key
// inserts an empty pointer, which is what the sliced functions test before painting.
template <class Key>
using SpriteCache = std::map<Key, std::shared_ptr<engine::Sprite>>;

// Changes the sprite it is given, so it should get one just made. The four values run side,
// bottom, side, top.
std::shared_ptr<engine::Sprite> withBorder(std::shared_ptr<engine::Sprite> sprite, engine::SpriteBorder border) {
    sprite->border = border;
    return sprite;
}

} // namespace

std::shared_ptr<engine::Sprite> raised(const std::string& name, int w, int h, int radius, int edge,
                                       float pixelsPerUnit) {
    return raisedBox(name, w, h, radius, edge, raisedLip(h), 0, 0, pixelsPerUnit);
}

std::shared_ptr<engine::Sprite> softShadow(const std::string& name, int w, int h, int radius, int blur,
                                           float pixelsPerUnit) {
    const float b = static_cast<float>(std::max(blur, 1));
    // The size w x h includes the blur on both sides, so each should be at least 2 * (radius +
    // blur) for these widened corners to fit.
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2})) + b;
    return paint(name, w, h, pixelsPerUnit, [=](float x, float y) {
        const float d = roundedBoxDistance(x, y, float(w), float(h), r) + b; // 0 at the box's own edge
        // With blur 10, a point 10 inside the box's edge gets t = 1, the edge 0.5, and 10 outside
        // 0, so the shadow ends just at the sprite's border. The cubic below levels off both ends
        // of the ramp.
        const float t = std::clamp(0.5f - d / (2 * b), 0.0f, 1.0f);
        return Color{0, 0, 0, t * t * (3 - 2 * t)};
    });
}

std::shared_ptr<engine::Sprite> slicedRoundedRect(int radius) {
    static SpriteCache<int> cache;
    auto& art = cache[radius];
    if (!art) {
        // Radius 12 gives a 28-pixel square: two corners of 12 and a plain middle of 4, which can
        // stretch without showing.
        const int size = 2 * radius + kMiddle;
        const float side = static_cast<float>(radius);
        art = withBorder(roundedRect("rounded" + std::to_string(radius), size, size, radius), {side, side, side, side});
    }
    return art;
}

std::shared_ptr<engine::Sprite> slicedSoftShadow(int radius, int blur) {
    static SpriteCache<std::pair<int, int>> cache;
    auto& art = cache[{radius, blur}];
    if (!art) {
        // The blur widens the corners: the shadow's own radius is the box's plus the blur.
        const int corner = radius + std::max(blur, 1), size = 2 * corner + kMiddle;
        const float side = static_cast<float>(corner);
        const std::string name = "shadow" + std::to_string(radius) + "b" + std::to_string(blur);
        art = withBorder(softShadow(name, size, size, radius, blur), {side, side, side, side});
    }
    return art;
}

std::shared_ptr<engine::Sprite> slicedRaised(int h, int radius, int edge) {
    const float lip = raisedLip(h);
    // The borders hold whatever must not stretch: the corner arcs, the rim and, at the bottom, the
    // lip as well.
    const int side = std::max(radius, edge), top = side;
    const int bottom = std::max(static_cast<int>(std::ceil(radius + lip)), edge);
    // Holding the shade still in the border rows departs from a shade down the
    // whole height by at most 12 % of border / height: 2 % once the borders take
    // at most a sixth of the height. Shorter boxes keep their own height.
    const bool tall = 6 * (top + bottom) <= h;
    // With radius 20 and edge 4, a height of 400 has borders 20 and 30; 6 * 50 = 300 fits, so 82
    // rows are painted. A height of 200 fails the test and is painted with all 200.
    const int paintedH = tall ? top + bottom + kShadeRows : h;
    static SpriteCache<std::tuple<int, int, int, float>> cache;
    auto& art = cache[{paintedH, radius, edge, lip}];
    if (!art) {
        const float t = tall ? top : 0, b = tall ? bottom : 0;
        const std::string name = "raised" + std::to_string(radius) + "x" + std::to_string(paintedH);
        art = withBorder(raisedBox(name, 2 * side + kMiddle, paintedH, radius, edge, lip, t, b, 100),
                         {static_cast<float>(side), b, static_cast<float>(side), t});
    }
    return art;
}

namespace {

// Takes a centre and half sizes, and moves the point so that the box's top left corner is at the
// origin, as roundedBoxDistance expects.
float boxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    return roundedBoxDistance(x - cx + hw, y - cy + hh, 2 * hw, 2 * hh, std::min({r, hw, hh}));
}

float circleDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Layers painted back to front: each is a shape (signed distance) and its grey.
struct Layer {
    float distance;
    float shade;
};

Color over(const std::initializer_list<Layer>& layers, float alpha = 1) {
    float shade = 0, cover = 0;
    for (const Layer& l : layers) {
        const float c = coverage(l.distance);
        // The running shade is already multiplied by cover. One layer of grey 0.5 at half coverage
        // gives shade 0.25 and cover 0.5; the division at the end restores 0.5, so soft edges are
        // not darkened.
        shade = shade * (1 - c) + l.shade * c;
        cover = cover + c * (1 - cover);
    }
    return cover > 0 ? Color{shade / cover, shade / cover, shade / cover, cover * alpha} : Color::clear();
}

} // namespace

std::shared_ptr<engine::Sprite> tread(const std::string& name, int w, int h, float pixelsPerUnit) {
    const Color plate = Color::rgb(0x4A4E5A), rib = Color::rgb(0x6B7080), frame = Color::rgb(0x2F323A);
    const float period = static_cast<float>(w) / 4; // whole ribs per tile, so it repeats cleanly
    return paint(name, w, h, pixelsPerUnit, [=](float x, float y) {
        const float v = y / h;
        if (v < 0.14f) return Color::lerp(rib, Color::white(), 0.25f); // the lit top edge
        if (v > 0.8f) return frame;
        const float phase = std::fmod(x, period) / period;
        const bool ribbed = phase > 0.1f && phase < 0.38f;
        const Color c = ribbed ? rib : plate;
        return Color::lerp(c, frame, (v - 0.14f) * 0.5f);
    });
}

std::shared_ptr<engine::Sprite> gradient(const std::string& name, int w, int h, Color top, Color bottom,
                                         float pixelsPerUnit) {
    return paint(name, w, h, pixelsPerUnit, [=](float, float y) { return Color::lerp(top, bottom, y / h); });
}

std::shared_ptr<engine::Sprite> glow(const std::string& name, int diameter, float pixelsPerUnit) {
    const float half = static_cast<float>(diameter) / 2;
    return paint(name, diameter, diameter, pixelsPerUnit, [=](float x, float y) {
        const float t = std::clamp(1 - std::hypot(x - half, y - half) / half, 0.0f, 1.0f);
        return Color::white().withAlpha(t * t);
    });
}

std::shared_ptr<engine::Sprite> machine(const std::string& name, int kind, int w, int h, float pixelsPerUnit) {
    const float W = static_cast<float>(w), H = static_cast<float>(h), e = 4; // outline width
    return paint(name, w, h, pixelsPerUnit, [=](float x, float y) {
        // The body fills the lower 62 %, the kind's top part sits above it.
        const float bodyTop = H * 0.38f, cx = W / 2;
        const float body = boxDistance(x, y, cx, (bodyTop + H) / 2, W * 0.46f, (H - bodyTop) / 2, 18);
        float top = 1e9f;
        switch (kind % 4) {
        case 0: // hopper: a wide funnel
            // The larger distance keeps only the overlap of box and funnel. The funnel's half
            // width is 0.18 W where it meets the body and grows by 0.55 for each pixel upwards.
            top = std::max(boxDistance(x, y, cx, bodyTop * 0.55f, W * 0.4f, bodyTop * 0.45f, 6),
                           std::abs(x - cx) - (W * 0.18f + (bodyTop - y) * 0.55f));
            break;
        case 1: top = circleDistance(x, y, cx, bodyTop + 4, W * 0.3f); break; // dome
        case 2: top = boxDistance(x, y, W * 0.28f, bodyTop * 0.5f + 4, W * 0.1f, bodyTop * 0.5f + 4, 4); break; // chimney
        default: top = boxDistance(x, y, W * 0.62f, bodyTop * 0.6f, W * 0.26f, bodyTop * 0.55f, W * 0.2f); break; // tank
        }
        // Joining body and top first gives one outline around both, with no line where they meet.
        const float shape = std::min(body, top);
        const float window = circleDistance(x, y, W * 0.34f, H * 0.66f, W * 0.12f);
        const float stripe = boxDistance(x, y, cx, H * 0.9f, W * 0.42f, H * 0.035f, 3);
        const float lamp = circleDistance(x, y, W * 0.72f, H * 0.6f, W * 0.05f);
        const float lit = 1 - 0.15f * (y / H);
        // Adding to a distance shrinks the shape, so shape + e leaves a 4-pixel outline of the
        // darker grey. The window's two layers leave a dark ring 5.8 pixels wide around lighter
        // glass.
        return over({{shape, 0.5f},
                     {shape + e, lit},
                     {stripe, 0.7f},
                     {window + e * 0.75f, 0.35f},
                     {window + e * 2.2f, 0.55f},
                     {lamp, 1.0f}});
    });
}

std::shared_ptr<engine::Sprite> alert(const std::string& name, int diameter, float pixelsPerUnit) {
    const float d = static_cast<float>(diameter), c = d / 2;
    const Color red = Color::rgb(0xF2545B);
    return paint(name, diameter, diameter, pixelsPerUnit, [=](float x, float y) {
        const float disc = circleDistance(x, y, c, c, c - 1);
        const float bar = boxDistance(x, y, c, d * 0.4f, d * 0.07f, d * 0.2f, d * 0.07f);
        const float dot = circleDistance(x, y, c, d * 0.75f, d * 0.08f);
        // The same shrinking leaves a dark rim 6 % of the diameter wide.
        const float rim = coverage(disc + d * 0.06f);
        Color base = Color::lerp(Color::rgb(0x9E2A30), red, rim);
        if (std::min(bar, dot) < 0) base = Color::lerp(base, Color::white(), coverage(std::min(bar, dot)));
        return base.withAlpha(coverage(disc));
    });
}

std::shared_ptr<engine::Sprite> padlock(const std::string& name, int size, float pixelsPerUnit) {
    const float S = static_cast<float>(size), e = S * 0.06f;
    return paint(name, size, size, pixelsPerUnit, [=](float x, float y) {
        const float body = boxDistance(x, y, S / 2, S * 0.68f, S * 0.36f, S * 0.28f, S * 0.08f);
        // The abs turns a disc into a ring, and the larger distance cuts off its lower part. For
        // size 100 the ring spans radii 15 to 29 and ends at y = 45, hidden by the body, which
        // starts at 40 and is painted over it.
        const float ring = std::max(std::abs(circleDistance(x, y, S / 2, S * 0.4f, S * 0.22f)) - S * 0.07f, y - S * 0.45f);
        const float hole = std::min(circleDistance(x, y, S / 2, S * 0.64f, S * 0.07f),
                                    boxDistance(x, y, S / 2, S * 0.76f, S * 0.03f, S * 0.1f, 2));
        return over({{ring, 0.55f}, {body, 0.55f}, {body + e, 1.0f}, {hole, 0.45f}});
    });
}

std::shared_ptr<engine::Sprite> boosterFace(const std::string& name, bool pressed, int diameter, float pixelsPerUnit) {
    const float d = static_cast<float>(diameter), c = d / 2, lip = pressed ? d * 0.02f : d * 0.07f;
    const Color face = pressed ? Color::rgb(0xD9730D) : Color::rgb(0xFF9F1C), edge = Color::rgb(0x8A4300);
    return paint(name, diameter, diameter, pixelsPerUnit, [=](float x, float y) {
        const float r = c - lip - 2;
        // The same circle is used twice, one lip apart: at diameter 100 the centres are 7 pixels
        // apart, or 2 when pressed. Where only the lower one reaches, the edge colour shows as the
        // lip.
        const float base = circleDistance(x, y, c, c + lip * 0.5f, r);
        const float top = circleDistance(x, y, c, c - lip * 0.5f, r);
        const float shine = circleDistance(x, y, c - r * 0.25f, c - r * 0.35f, r * 0.35f);
        Color col = edge;
        if (top < -3) col = Color::lerp(face, Color::white(), 0.35f * coverage(shine + r * 0.15f));
        return col.withAlpha(coverage(std::min(base, top)));
    });
}

std::shared_ptr<engine::Sprite> medal(const std::string& name, int tier, int size, float pixelsPerUnit) {
    static constexpr std::uint32_t metals[] = {0xCD7F32, 0xC9CED6, 0xFFC928};
    const Color metal = Color::rgb(metals[std::clamp(tier, 1, 3) - 1]);
    const float S = static_cast<float>(size), c = S / 2;
    return paint(name, size, size, pixelsPerUnit, [=](float x, float y) {
        const float disc = circleDistance(x, y, c, c, c - 2);
        float star = 1e9f;
        for (int k = 0; k < tier; ++k) {
            const float sx = c + (static_cast<float>(k) - (tier - 1) / 2.0f) * S * 0.26f;
            // Five points: the radius swells where the cosine of five times the angle peaks.
            const float a = std::atan2(y - c, x - sx), r = std::hypot(x - sx, y - c);
            // The radius runs from 0.07 to 0.13 of the size, so stars 0.26 apart just touch. The
            // added quarter turn points a tip straight up: there a is -pi / 2, and the cosine of
            // -2 pi is at its peak.
            const float rim = S * (0.07f + 0.06f * (0.5f + 0.5f * std::cos(5 * a + 1.5708f)));
            star = std::min(star, r - rim);
        }
        Color col = Color::lerp(metal, Color::black(), 0.35f);
        if (disc < -S * 0.07f) col = metal;
        if (star < 0) col = Color::lerp(col, Color::white(), coverage(star));
        return col.withAlpha(coverage(disc));
    });
}

} // namespace ShapeArt
