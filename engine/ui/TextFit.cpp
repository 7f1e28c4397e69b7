#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
constexpr float kStep = 0.94f;     // each try is 6 % smaller
constexpr float kSlack = 1.0f;     // a pixel of rounding either way
constexpr float kUnusedInk = 0.25f; // of the font size: line gap and accents room a box may cut
} // namespace

bool TextFit::fits(Vec2 extent, float fontSize, Vec2 box) {
    return extent.x <= box.x + kSlack && extent.y - kUnusedInk * fontSize <= box.y + kSlack;
}

TextFit TextFit::of(TextMetrics& metrics, const std::vector<TextRun>& runs, float fontSize, bool bold, bool wrap,
                    Vec2 box) {
    const float floor = std::max(1.0f, fontSize * kFloor);
    for (float size = fontSize;; size = std::max(floor, size * kStep)) {
        const int pixels = std::max(1, static_cast<int>(std::lround(size)));
        const Vec2 extent = metrics.measure(runs, pixels, bold, wrap ? box.x : 0);
        if (fits(extent, size, box)) return {size, false};
        if (size <= floor) return {size, true};
    }
}

} // namespace engine
