#pragma once
#include "engine/backend/sdl/FontSet.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

// Text extents from the same fonts and line breaking the window draws with.
// Needs no display: `sim` measures exactly as `play` does.
class FontMetrics : public TextMetrics {
public:
    Vec2 measure(const std::vector<TextRun>& runs, int pixelSize, bool bold, float wrapWidth) override;

private:
    FontSet fonts_;
};

} // namespace engine
