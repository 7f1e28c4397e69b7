#include <gtest/gtest.h>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The backend frees a painted texture's pixels after uploading them; a texture
// drawn again later (evicted, or wanted in grey) must come back the same.
TEST(TextureTest, PaintedPixelsComeBackAfterBeingReleased) {
    int paintings = 0;
    auto painted = Texture::deferred("painted", 2, 1, [&paintings](Texture& t) {
        ++paintings;
        t.rgba[0] = 200;
        t.rgba[7] = 255;
    });
    EXPECT_TRUE(painted->rgba.empty()) << "nothing is painted before a draw asks";
    painted->ensurePixels();
    painted->ensurePixels();
    EXPECT_EQ(paintings, 1);
    const auto first = painted->rgba;
    ASSERT_EQ(first.size(), 8u);

    painted->releasePixels();
    EXPECT_TRUE(painted->rgba.empty());
    painted->ensurePixels();
    EXPECT_EQ(paintings, 2);
    EXPECT_EQ(painted->rgba, first);

    // Pixels written by code have nothing to paint them again, so they stay.
    auto written = Texture::create("written", 1, 1);
    written->rgba[3] = 255;
    written->releasePixels();
    EXPECT_EQ(written->rgba, (std::vector<std::uint8_t>{0, 0, 0, 255}));
}

} // namespace
