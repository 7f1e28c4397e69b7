#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextMetrics;

// The size a label is drawn at so its text stays inside its box: the design
// size when it fits, else the largest smaller size that does, down to a
// floor of 70 % (a wrapping label may take more lines on the way). Past the
// floor the text overflows and says so.
struct TextFit {
    static constexpr float kFloor = 0.7f;

    float fontSize = 0;
    bool overflow = false;

    static TextFit of(TextMetrics& metrics, const std::vector<TextRun>& runs, float fontSize, bool bold, bool wrap,
                      Vec2 box);
    // Whether a block of `extent` pixels at `fontSize` sits in `box`. A
    // line's ink fills less than its full line height, so a box a little
    // shorter than that still holds it.
    static bool fits(Vec2 extent, float fontSize, Vec2 box);
};

} // namespace engine
