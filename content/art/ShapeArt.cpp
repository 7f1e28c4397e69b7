#include "content/art/ShapeArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ShapeArt {

namespace {

using engine::Color;

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Paints every pixel from a function of its centre, giving colour and coverage.
std::shared_ptr<engine::Sprite> paint(const std::string& name, int w, int h, float pixelsPerUnit,
                                      const std::function<Color(float x, float y)>& shade) {
    auto texture = engine::Texture::create(name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = shade(x + 0.5f, y + 0.5f);
            std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = channel(c.r), p[1] = channel(c.g), p[2] = channel(c.b), p[3] = channel(c.a);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Signed distance to a rounded box centred in w x h; negative inside.
float roundedBoxDistance(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// One pixel of anti-aliasing at the edge.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

} // namespace

std::shared_ptr<engine::Sprite> roundedRect(const std::string& name, int w, int h, int radius, Color color,
                                            float pixelsPerUnit) {
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    return paint(name, w, h, pixelsPerUnit, [&](float x, float y) {
        return color.withAlpha(color.a * coverage(roundedBoxDistance(x, y, float(w), float(h), r)));
    });
}

std::shared_ptr<engine::Sprite> disc(const std::string& name, int diameter, Color color, float pixelsPerUnit) {
    return roundedRect(name, diameter, diameter, diameter / 2, color, pixelsPerUnit);
}

std::shared_ptr<engine::Sprite> cog(const std::string& name, int diameter, int teeth, Color color,
                                    float pixelsPerUnit) {
    const float half = static_cast<float>(diameter) / 2;
    const float tip = half - 1, root = half * 0.78f, hole = half * 0.32f;
    return paint(name, diameter, diameter, pixelsPerUnit, [&](float x, float y) {
        const float dx = x - half, dy = y - half;
        const float r = std::hypot(dx, dy);
        // A squared-off wave around the rim gives flat tooth tops with soft flanks.
        const float wave = 0.5f + 0.5f * std::cos(static_cast<float>(teeth) * std::atan2(dy, dx));
        const float tooth = std::clamp((wave - 0.3f) * 3.0f, 0.0f, 1.0f);
        const float rim = root + tooth * (tip - root);
        const float cover = std::min(coverage(r - rim), coverage(hole - r));
        return color.withAlpha(color.a * cover);
    });
}

std::shared_ptr<engine::Sprite> stripes(const std::string& name, int w, int h, Color a, Color b,
                                        float pixelsPerUnit) {
    const float period = static_cast<float>(w) / 4; // four stripes per tile, so the tile repeats cleanly
    return paint(name, w, h, pixelsPerUnit, [&](float x, float y) {
        const float phase = std::fmod(x + y + period * 16, period) / period;
        return phase < 0.5f ? a : b;
    });
}

std::shared_ptr<engine::Sprite> raised(const std::string& name, int w, int h, int radius, int edge,
                                       float pixelsPerUnit) {
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    const float lip = std::max(2.0f, h * 0.06f);
    return paint(name, w, h, pixelsPerUnit, [&](float x, float y) {
        const float d = roundedBoxDistance(x, y, float(w), float(h), r);
        // The lip is the rim of the same box lifted by `lip`: visible only along the bottom.
        const float lifted = roundedBoxDistance(x, y + lip, float(w), float(h), r);
        float shade = 1.0f - 0.12f * (y / h);
        if (lifted > 0) shade = 0.72f;
        if (d > -static_cast<float>(edge)) shade = 0.62f;
        return Color{shade, shade, shade, coverage(d)};
    });
}

std::shared_ptr<engine::Sprite> softShadow(const std::string& name, int w, int h, int radius, int blur,
                                           float pixelsPerUnit) {
    const float b = static_cast<float>(std::max(blur, 1));
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2})) + b;
    return paint(name, w, h, pixelsPerUnit, [&](float x, float y) {
        const float d = roundedBoxDistance(x, y, float(w), float(h), r) + b; // 0 at the box's own edge
        const float t = std::clamp(0.5f - d / (2 * b), 0.0f, 1.0f);
        return Color{0, 0, 0, t * t * (3 - 2 * t)};
    });
}

} // namespace ShapeArt
