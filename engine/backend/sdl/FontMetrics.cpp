/*
 * Measures a block of text by breaking it into lines with SDL_ttf widths, then taking the widest
 * line and the sum of the line heights. The CJK face is picked once for the whole block, so
 * wrapping and the final widths use the same fonts.
 */
#include "engine/backend/sdl/FontMetrics.h"

#include <algorithm>

namespace engine {

Vec2 FontMetrics::measure(const std::vector<TextRun>& runs, int pixelSize, bool bold, float wrapWidth) {
    if (!fonts_.available()) return {0, 0};
    const FontFace cjk = FontSet::cjkFaceOf(runs);
    auto width = [&](const TextSpan& span) {
        int w = 0, h = 0;
        if (TTF_Font* font = fonts_.font(span, cjk, bold, pixelSize)) TTF_SizeUTF8(font, span.text.c_str(), &w, &h);
        return w;
    };
    TTF_Font* latin = fonts_.font(FontFace::Latin, bold, pixelSize);
    float widest = 0, height = 0;
    for (const TextLine& line : TextLayout::layout(runs, wrapWidth, width)) {
        int lineWidth = 0, ascent = 0, descent = 0;
        for (const TextSpan& span : line.spans) {
            TTF_Font* font = fonts_.font(span, cjk, bold, pixelSize);
            if (!font) continue;
            lineWidth += width(span);
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
        }
        if (line.spans.empty() && latin) { // an empty line still takes its height
            ascent = TTF_FontAscent(latin);
            descent = -TTF_FontDescent(latin);
        }
        widest = std::max(widest, static_cast<float>(lineWidth));
        height += static_cast<float>(ascent + descent);
    }
    return {widest, height};
}

} // namespace engine
