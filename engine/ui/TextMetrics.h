#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

// Measures text as it will be drawn, so labels can fit their boxes in the
// window and headless alike. The backend that owns the fonts installs one;
// without it labels keep their design size and report no overflow.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The extent in pixels of `runs` laid out at `pixelSize`, broken into
    // lines at `wrapWidth` when it is positive.
    virtual Vec2 measure(const std::vector<TextRun>& runs, int pixelSize, bool bold, float wrapWidth) = 0;

    static TextMetrics* installed() { return installed_; }
    // Changes the generation too, so fits made with other fonts are redone.
    static void install(TextMetrics* metrics) {
        installed_ = metrics;
        ++generation_;
    }
    static int generation() { return generation_; }

private:
    static inline TextMetrics* installed_ = nullptr;
    static inline int generation_ = 0;
};

} // namespace engine
