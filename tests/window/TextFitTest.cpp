/*
 * Runs TextFit::of over a table of texts and boxes, using real font metrics, and checks whether
 * each text shrinks or overflows. Texts expected to fit are then measured again at the chosen size
 * to confirm it.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/FontMetrics.h"
#include "engine/ui/TextFit.h"

namespace engine::testing {
namespace {

struct FitCase {
    const char* name;
    const char* text;
    bool wrap;
    Vec2 box;
    bool shrinks;
    bool overflows;
};

// Measured with the fonts the game draws with: a fit that is wrong here is
// wrong on screen.
TEST(TextFitTest, ShrinksToTheFloorThenOverflows) {
    FontMetrics metrics;
    const float size = 40;
    const std::vector<FitCase> cases{
        {"fits as designed", "Level up", true, {300, 60}, false, false},
        {"a long number shrinks on one line", "$999,999,999,999", false, {300, 60}, true, false},
        {"past the floor it overflows", "$999,999,999,999,999,999,999", false, {300, 60}, true, true},
        {"a tall box wraps at full size", "Повысить уровень сейчас", true, {400, 130}, false, false},
        {"a one-line box shrinks before wrapping", "Повысить уровень", true, {320, 60}, true, false},
        {"Arabic shrinks like any other", "رفع المستوى", false, {180, 60}, true, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TextRun> runs{{c.text, Color::white()}};
        const TextFit fit = TextFit::of(metrics, runs, size, true, c.wrap, c.box);
        EXPECT_EQ(fit.fontSize < size, c.shrinks) << fit.fontSize;
        // The floor holds for overflowing texts too; 0.01 absorbs float rounding.
        EXPECT_GE(fit.fontSize, size * TextFit::kFloor - 0.01f);
        EXPECT_EQ(fit.overflow, c.overflows);
        // measure() takes whole pixels, so the size is rounded to the nearest: 32.6 becomes 33.
        const int pixels = static_cast<int>(fit.fontSize + 0.5f);
        // An overflowing text cannot pass the fit check. Width 0 measures without wrapping.
        if (!c.overflows)
            EXPECT_TRUE(TextFit::fits(metrics.measure(runs, pixels, true, c.wrap ? c.box.x : 0), fit.fontSize, c.box));
    }
}

} // namespace
} // namespace engine::testing
