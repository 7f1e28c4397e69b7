/*
 * Draws the tutorial's hand and ring pixel by pixel from distance formulas. Each shape function
 * returns a signed distance, negative inside and positive outside, in a square running from -1 to
 * 1. The public functions turn these distances into colours and coverage, and paint evaluates them
 * at each pixel centre to fill a texture and wrap it in a sprite.
 */
#include "content/screens/HandArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace HandArt {

namespace {

// paint reads the members by position, so their order must match the red, green, blue, alpha order
// of the texture bytes.
struct Rgba {
    float r, g, b, a;
};

// Pixels from a colour function of the point; x and y run from -1 to 1, y up.
std::shared_ptr<engine::Sprite> paint(const std::string& name, int size, engine::Vec2 pivot,
                                      const std::function<Rgba(float x, float y)>& colour) {
    auto texture = engine::Texture::create(name, size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (px + 0.5f) / size * 2 - 1, y = 1 - (py + 0.5f) / size * 2;
            const Rgba c = colour(x, y);
            std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            // Clamping keeps out-of-range colours from wrapping, and the added 0.5 rounds to the
            // nearest byte: 0.23 becomes 59.
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<std::uint8_t>(std::clamp((&c.r)[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    sprite->pivot = pivot;
    return sprite;
}

// Distance to the segment from a to b, less the radius. Clamping t rounds off the ends. The two
// end points must differ, since their squared distance is the divisor.
float capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) - r;
}

// The half sizes hw and hh include the rounded corners, so the palm's right edge lies at 0.04 +
// 0.42 = 0.46.
float roundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The fingertip, in the -1..1 square.
constexpr float kTipX = -0.26f, kTipY = 0.92f;

// Taking the smallest distance merges the parts into one outline without inner seams. The index
// finger's capsule stops 0.16 short of kTipY because its radius adds that much back.
float glove(float x, float y) {
    float d = capsule(x, y, kTipX, 0.0f, kTipX, kTipY - 0.16f, 0.16f); // index finger
    d = std::min(d, roundBox(x, y, 0.04f, -0.32f, 0.42f, 0.36f, 0.16f)); // palm
    for (float k : {0.0f, 1.0f, 2.0f})                                    // folded fingers
        d = std::min(d, capsule(x, y, 0.0f + 0.2f * k, 0.02f - 0.05f * k, 0.12f + 0.2f * k, -0.1f - 0.05f * k, 0.12f));
    d = std::min(d, capsule(x, y, -0.4f, -0.3f, -0.62f, 0.0f, 0.12f)); // thumb
    return d;
}

// Its top at -0.66 overlaps the palm's bottom at -0.68, so no gap opens between them.
float cuff(float x, float y) { return roundBox(x, y, 0.04f, -0.8f, 0.44f, 0.14f, 0.06f); }

} // namespace

std::shared_ptr<engine::Sprite> hand(const std::string& name, int size) {
    // The width of one pixel in shape units: at size 256 it is about 0.0078, so the outline is
    // roughly 9 pixels thick.
    const float px = 2.0f / size, outline = 0.07f;
    const Rgba ink{0.23f, 0.18f, 0.18f, 1}, white{1, 1, 1, 1}, blue{0.36f, 0.68f, 0.89f, 1};
    // The pivot is the fingertip moved from -1..1 to 0..1, which gives (0.37, 0.96).
    return paint(name, size, {(kTipX + 1) / 2, (kTipY + 1) / 2}, [=](float x, float y) {
        const float g = glove(x, y), c = cuff(x, y), d = std::min(g, c);
        // Subtracting the outline grows the shape, so coverage includes the dark rim around it.
        const float coverage = std::clamp(0.5f - (d - outline) / px, 0.0f, 1.0f);
        if (coverage <= 0) return Rgba{0, 0, 0, 0};
        // Inside the outline: the cuff's blue over the glove's white; the ink between.
        const float inner = std::clamp(0.5f - d / px, 0.0f, 1.0f);
        // The nearer shape wins, so the colour changes where cuff and glove are equally far away.
        const Rgba fill = c < g ? blue : white;
        return Rgba{ink.r + (fill.r - ink.r) * inner, ink.g + (fill.g - ink.g) * inner,
                    ink.b + (fill.b - ink.b) * inner, coverage};
    });
}

std::shared_ptr<engine::Sprite> ring(const std::string& name, int size) {
    return paint(name, size, {0.5f, 0.5f}, [size](float x, float y) {
        // A band 0.1 to either side of radius 0.8, so the ring runs from 0.7 to 0.9.
        const float d = std::abs(std::hypot(x, y) - 0.8f) - 0.1f;
        return Rgba{1, 1, 1, std::clamp(0.5f - d * size / 2, 0.0f, 1.0f)};
    });
}

} // namespace HandArt
