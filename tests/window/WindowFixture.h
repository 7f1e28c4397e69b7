/*
 * Gives each window test a fresh runtime with an SDL backend attached, plus helpers to build
 * quads, capture the screen and examine its pixels. A test fills the backend's draw list, calls
 * capture(), then reads the image through pixel() or inkIn(). Helper coordinates are logical
 * pixels from the bottom-left, while image rows run from the top.
 */
#pragma once
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine::testing {

// A runtime and a real window at half the logical screen (540 x 960), so a
// window pixel is exactly two logical pixels.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    void SetUp() override {
        RuntimeOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "beltworks_window_tests";
        runtime = std::make_unique<Runtime>(options);
        SdlWindowSettings settings = SdlBackend::settingsFor(options);
        settings.windowWidth = kWidth / 2;
        settings.windowHeight = kHeight / 2;
        try {
            backend = std::make_unique<SdlBackend>(settings);
        } catch (const std::exception& e) {
            // FAIL returns from SetUp with backend still null. GoogleTest then skips the test body
            // but still calls TearDown.
            FAIL() << "no window could be opened: " << e.what() << " (run these tests under xvfb-run -a)";
        }
        runtime->setBackend(backend.get());
        backend->drawList().clearColor = background;
    }

    void TearDown() override {
        // The runtime holds a raw pointer to the backend, so it is detached before the backend is
        // destroyed. The runtime itself is null if SetUp threw before creating it.
        if (runtime) runtime->setBackend(nullptr);
        backend.reset();
        runtime.reset();
    }

    // Renders the draw list and reads it back.
    Texture capture() {
        backend->present();
        Texture image = backend->readPixels();
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    // The pixel at a point in screen pixels (origin bottom-left).
    static Color pixel(const Texture& image, Vec2 at) {
        // Flips y to a row: in a 1920-pixel image, y = 0.5 is row 1919, the last one.
        int x = static_cast<int>(at.x), row = image.height - 1 - static_cast<int>(at.y);
        if (x < 0 || row < 0 || x >= image.width || row >= image.height) return Color::clear();
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    // Compares each channel separately and ignores alpha. The default tolerance is about 7 steps
    // of 255.
    static bool near(Color a, Color b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    // Pixels inside the rectangle that differ from the background.
    int inkIn(const Texture& image, Rect r) const {
        // Samples pixel centres; the far edges are excluded, so x = 10 with width 5 covers 10 to
        // 14. The wider tolerance keeps faint edge pixels from counting as ink.
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (!near(pixel(image, {x + 0.5f, y + 0.5f}), background, 0.1f)) ++count;
        return count;
    }

    // Corners run counter-clockwise from the bottom-left.
    static DrawQuad quadAt(Rect r, Color color) {
        DrawQuad q;
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x + r.width, r.y};
        q.corners[2] = {r.x + r.width, r.y + r.height};
        q.corners[3] = {r.x, r.y + r.height};
        q.color = color;
        return q;
    }

    // SetUp copies this into the draw list and inkIn() compares against it, so a test that changes
    // one must change the other.
    Color background = Color::rgb(0x202028);
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<SdlBackend> backend;
};

} // namespace engine::testing
