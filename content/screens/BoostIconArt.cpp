#include "content/screens/BoostIconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"

namespace BoostIconArt {

namespace {

constexpr int kIconSize = 128;
using Shape = std::function<float(float x, float y)>; // signed distance, negative inside, -1..1 units

// A badge of `color` with the white sign `sign` on it, one pixel soft at every edge.
std::shared_ptr<engine::Sprite> badge(const std::string& name, engine::Color color, const Shape& sign) {
    auto texture = engine::Texture::create(name, kIconSize, kIconSize);
    const float px1 = 2.0f / kIconSize;
    for (int py = 0; py < kIconSize; ++py)
        for (int px = 0; px < kIconSize; ++px) {
            const float x = (px + 0.5f) / kIconSize * 2 - 1, y = 1 - (py + 0.5f) / kIconSize * 2;
            const float disc = std::clamp(0.5f - (std::hypot(x, y) - 0.94f) / px1, 0.0f, 1.0f);
            const float mark = std::clamp(0.5f - sign(x, y) / px1, 0.0f, 1.0f);
            std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(py) * kIconSize + px) * 4];
            // The sign is white over the badge colour; a thin darker rim frames the badge.
            const float rim = std::clamp((std::hypot(x, y) - 0.84f) / 0.1f, 0.0f, 1.0f) * 0.35f;
            const float r = color.r * (1 - rim), g = color.g * (1 - rim), b = color.b * (1 - rim);
            p[0] = static_cast<std::uint8_t>((r + (1 - r) * mark) * 255);
            p[1] = static_cast<std::uint8_t>((g + (1 - g) * mark) * 255);
            p[2] = static_cast<std::uint8_t>((b + (1 - b) * mark) * 255);
            p[3] = static_cast<std::uint8_t>(disc * 255);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(kIconSize), static_cast<float>(kIconSize)};
    return sprite;
}

float box(float x, float y, float cx, float cy, float hw, float hh) {
    return std::max(std::abs(x - cx) - hw, std::abs(y - cy) - hh);
}

// Distance to a convex polygon of n corners (x, y pairs) given counter-clockwise, negative inside.
float polygon(float x, float y, const float* p, std::size_t n) {
    float d = -1e9f;
    for (std::size_t i = 0; i < n; ++i) {
        const float ax = p[2 * i], ay = p[2 * i + 1], bx = p[(2 * i + 2) % (2 * n)], by = p[(2 * i + 3) % (2 * n)];
        const float nx = by - ay, ny = ax - bx, len = std::hypot(nx, ny);
        d = std::max(d, ((x - ax) * nx + (y - ay) * ny) / len);
    }
    return d;
}

float polygon(float x, float y, std::initializer_list<float> pts) { return polygon(x, y, pts.begin(), pts.size() / 2); }

float bolt(float x, float y) {
    return std::min(polygon(x, y, {0.15f, 0.62f, -0.38f, -0.02f, 0.05f, -0.02f}),
                    polygon(x, y, {-0.15f, -0.62f, 0.38f, 0.02f, -0.05f, 0.02f}));
}

float gear(float x, float y) {
    const float r = std::hypot(x, y), a = std::atan2(y, x);
    const float tooth = std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f) * 0.08f;
    return std::max(r - (0.5f + tooth), 0.2f - r);
}

float gift(float x, float y) {
    const float body = box(x, y, 0, -0.12f, 0.42f, 0.34f);
    const float lid = box(x, y, 0, 0.3f, 0.5f, 0.1f);
    const float ribbon = std::min(box(x, y, 0, 0.05f, 0.08f, 0.52f), box(x, y, 0, -0.12f, 0.42f, 0.06f));
    return std::max(std::min(body, lid), -ribbon - 0.03f);
}

float chevrons(float x, float y) {
    auto chevron = [](float x, float y) {
        return std::min(polygon(x, y, {0.1f, 0.0f, 0.25f, 0.0f, -0.05f, 0.5f, -0.2f, 0.5f}),
                        polygon(x, y, {-0.2f, -0.5f, -0.05f, -0.5f, 0.25f, 0.0f, 0.1f, 0.0f}));
    };
    return std::min(chevron(x + 0.22f, y), chevron(x - 0.18f, y));
}

// A five-pointed star: its inner pentagon and one triangle per point.
float star(float x, float y) {
    constexpr float kOuter = 0.64f, kInner = 0.27f, kStep = std::numbers::pi_v<float> / 5;
    auto corner = [](int i, float radius, float* out) {
        const float a = std::numbers::pi_v<float> / 2 + kStep * static_cast<float>(i);
        out[0] = radius * std::cos(a);
        out[1] = radius * std::sin(a);
    };
    float pentagon[10];
    for (int k = 0; k < 5; ++k) corner(2 * k + 1, kInner, &pentagon[2 * k]);
    float d = polygon(x, y, pentagon, 5);
    for (int k = 0; k < 5; ++k) {
        float point[6];
        corner(2 * k - 1, kInner, &point[0]);
        corner(2 * k, kOuter, &point[2]);
        corner(2 * k + 1, kInner, &point[4]);
        d = std::min(d, polygon(x, y, point, 3));
    }
    return d;
}

// A circular arrow running clockwise into a gap at the upper right: the line
// starts over.
float cycle(float x, float y) {
    constexpr float kRadius = 0.4f, kHalfWidth = 0.1f;
    constexpr float kGapFrom = 0.35f, kGapTo = 1.4f; // radians
    const float ring = std::abs(std::hypot(x, y) - kRadius) - kHalfWidth;
    // The gap is the wedge between the two rays; negative inside it.
    const float wedge = std::max(-(y * std::cos(kGapFrom) - x * std::sin(kGapFrom)),
                                 y * std::cos(kGapTo) - x * std::sin(kGapTo));
    const float arc = std::max(ring, -wedge);
    // The head: its base across the ring's end, its tip on the way the arrow runs.
    const float ox = std::cos(kGapTo), oy = std::sin(kGapTo); // outwards at the ring's end
    const float tx = oy, ty = -ox;                             // clockwise
    const float cx = kRadius * ox - tx * 0.03f, cy = kRadius * oy - ty * 0.03f; // a little back, no seam
    const float head = polygon(x, y, {cx + ox * 0.22f, cy + oy * 0.22f, cx - ox * 0.22f, cy - oy * 0.22f,
                                      cx + tx * 0.34f, cy + ty * 0.34f});
    return std::min(arc, head);
}

// Two coins, one behind the other: the doubled price.
float twoCoins(float x, float y) {
    const float back = std::hypot(x - 0.16f, y - 0.14f) - 0.36f;
    const float front = std::hypot(x + 0.14f, y + 0.14f) - 0.36f;
    // The front coin cuts a thin gap into the back one so both read as coins.
    const float gap = std::hypot(x + 0.14f, y + 0.14f) - 0.44f;
    return std::min(std::max(back, -gap), front);
}

float dot(float x, float y) { return std::hypot(x, y) - 0.3f; }

} // namespace

void registerIcons() {
    engine::Resources& res = engine::Runtime::get().resources();
    struct Icon {
        const char* path;
        engine::Color color;
        float (*sign)(float, float);
    };
    const Icon icons[] = {
        {"Icon/bouns_01", engine::Color::rgb(0x3498DB), bolt},  {"Icon/bouns_02", engine::Color::rgb(0x27AE60), gear},
        {"Icon/bouns_03", engine::Color::rgb(0xE74C3C), gift},  {"Icon/bouns_04", engine::Color::rgb(0x8E44AD), chevrons},
        {"Icon/bouns_05", engine::Color::rgb(0xF39C12), star},  {"Icon/pic00", engine::Color::rgb(0xD4AC0D), twoCoins},
        {"Icon/rebirth", engine::Color::rgb(0x16A085), cycle},
        {"Icon/emoji", engine::Color::rgb(0x7F8C8D), dot},
    };
    for (const Icon& icon : icons) res.registerSprite(badge(icon.path, icon.color, icon.sign));
}

std::shared_ptr<engine::Sprite> glow(const std::string& name, int size) {
    auto texture = engine::Texture::create(name, size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (px + 0.5f) / size * 2 - 1, y = 1 - (py + 0.5f) / size * 2;
            const float r = std::min(std::hypot(x, y), 1.0f);
            std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            p[0] = p[1] = p[2] = 255;
            // Brightest at the rim: the light gathers at the screen's edges around the floor.
            p[3] = static_cast<std::uint8_t>(std::pow(r, 2.2f) * 255);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    return sprite;
}

} // namespace BoostIconArt
