#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/ShapeArt.h"

using namespace engine;

namespace {

using Rgba = std::array<float, 4>;

Rgba texel(const Texture& t, int x, int y) {
    x = std::clamp(x, 0, t.width - 1), y = std::clamp(y, 0, t.height - 1);
    const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Bilinear, as the renderer samples; (u, v) in texture pixels from the top-left.
Rgba sample(const Texture& t, float u, float v) {
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    const float ax = fx - x, ay = fy - y;
    Rgba out{};
    for (int c = 0; c < 4; ++c)
        out[c] = (texel(t, x, y)[c] * (1 - ax) + texel(t, x + 1, y)[c] * ax) * (1 - ay) +
                 (texel(t, x, y + 1)[c] * (1 - ax) + texel(t, x + 1, y + 1)[c] * ax) * ay;
    return out;
}

// Where a point `at` along a drawn side of `length` samples a sprite side of
// `size` whose borders are `a` and `b`: borders as painted, the middle stretched.
float slicedCoordinate(float at, float length, float size, float a, float b) {
    if (at < a) return at;
    if (at > length - b) return size - (length - at);
    return a + (at - a) * (size - a - b) / (length - a - b);
}

struct Case {
    std::string look;
    int w, h, radius;
};

// Small art stretched sliced over a panel must look like the same art painted
// at the panel's size: within a few levels of 255 at every pixel (a tall raised
// box's shade is held still in its border rows, by design no more than 2 % off).
TEST(SlicedArtTest, StretchedSmallArtMatchesArtPaintedAtFullSize) {
    const Case cases[] = {
        {"raised", 940, 900, 28},  // a dialog card: sliced both ways
        {"raised", 440, 96, 24},   // a short card: painted at its own height
        {"raised", 340, 120, 60},  // a pill button
        {"raised", 150, 150, 75},  // a round badge
        {"rounded", 760, 300, 24}, // a panel
        {"rounded", 240, 100, 50}, // a pill-shaped toggle
        {"shadow", 972, 932, 28},  // the shadow under the dialog card
    };
    constexpr int kBlur = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look + " " + std::to_string(c.w) + " x " + std::to_string(c.h));
        std::shared_ptr<Sprite> full, small;
        if (c.look == "raised") {
            full = ShapeArt::raised("full", c.w, c.h, c.radius);
            small = ShapeArt::slicedRaised(c.h, c.radius);
        } else if (c.look == "rounded") {
            full = ShapeArt::roundedRect("full", c.w, c.h, c.radius);
            small = ShapeArt::slicedRoundedRect(c.radius);
        } else {
            full = ShapeArt::softShadow("full", c.w, c.h, c.radius, kBlur);
            small = ShapeArt::slicedSoftShadow(c.radius, kBlur);
        }
        full->texture->ensurePixels();
        small->texture->ensurePixels();
        const Texture& t = *small->texture;
        const SpriteBorder& b = small->border;
        float worst = 0;
        int worstX = 0, worstY = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const float u = slicedCoordinate(x + 0.5f, float(c.w), float(t.width), b.left, b.right);
                const float v = slicedCoordinate(y + 0.5f, float(c.h), float(t.height), b.top, b.bottom);
                const Rgba got = sample(t, u, v), want = texel(*full->texture, x, y);
                // Colour only counts where it shows.
                const float diff = std::max({std::abs(got[3] - want[3]), std::abs(got[0] * got[3] - want[0] * want[3])});
                if (diff > worst) worst = diff, worstX = x, worstY = y;
            }
        EXPECT_LE(worst * 255, 6) << "at " << worstX << ", " << worstY;
    }
}

} // namespace
