#include "content/screens/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace ScreenArt {

namespace {

// White pixels whose alpha comes from a function of the point; x and y run
// from -1 to 1 across the image, y upwards.
std::shared_ptr<engine::Sprite> alphaMask(const std::string& name, int w, int h,
                                          const std::function<float(float x, float y)>& alpha) {
    auto texture = engine::Texture::create(name, w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const float x = (px + 0.5f) / w * 2 - 1, y = 1 - (py + 0.5f) / h * 2;
            std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(py) * w + px) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::clamp(alpha(x, y), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return sprite;
}

// Edge coverage of a signed distance (negative inside) given in -1..1 units, one pixel soft.
float edge(float distance, int size) { return std::clamp(0.5f - distance * size / 2, 0.0f, 1.0f); }

// Distance to the convex polygon of three points, negative inside.
float triangle(float x, float y, const float (&p)[6]) {
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const float ax = p[2 * i], ay = p[2 * i + 1], bx = p[(2 * i + 2) % 6], by = p[(2 * i + 3) % 6];
        const float nx = by - ay, ny = ax - bx, len = std::hypot(nx, ny);
        // Counter-clockwise points: the outward normal is (dy, -dx).
        d = std::max(d, ((x - ax) * nx + (y - ay) * ny) / len);
    }
    return d;
}

float box(float x, float y, float cx, float cy, float hw, float hh) {
    return std::max(std::abs(x - cx) - hw, std::abs(y - cy) - hh);
}

} // namespace

std::shared_ptr<engine::Sprite> arrowUp(const std::string& name, int size) {
    static constexpr float head[6] = {-0.8f, 0.05f, 0.8f, 0.05f, 0.0f, 0.85f};
    return alphaMask(name, size, size, [size](float x, float y) {
        const float d = std::min(triangle(x, y, head), box(x, y, 0, -0.4f, 0.3f, 0.46f));
        return edge(d, size);
    });
}

std::shared_ptr<engine::Sprite> play(const std::string& name, int size) {
    static constexpr float tri[6] = {-0.55f, -0.7f, 0.75f, 0.0f, -0.55f, 0.7f};
    return alphaMask(name, size, size, [size](float x, float y) { return edge(triangle(x, y, tri), size); });
}

std::shared_ptr<engine::Sprite> gear(const std::string& name, int size) {
    return alphaMask(name, size, size, [size](float x, float y) {
        const float r = std::hypot(x, y), angle = std::atan2(y, x);
        // Eight teeth: the rim swells where the cosine peaks.
        const float tooth = std::clamp(std::cos(angle * 8) * 3, -1.0f, 1.0f) * 0.11f;
        const float outer = r - (0.78f + tooth), hole = 0.3f - r;
        return edge(std::max(outer, hole), size);
    });
}

std::shared_ptr<engine::Sprite> shine(const std::string& name, int w, int h) {
    return alphaMask(name, w, h, [](float x, float y) {
        const float band = std::abs(x + y * 0.35f);
        return 0.55f * std::clamp(1 - band * 2.2f, 0.0f, 1.0f);
    });
}

} // namespace ScreenArt
