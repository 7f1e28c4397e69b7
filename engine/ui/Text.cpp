/*
 * Turns a label into one DrawText command. The tags become coloured runs, fitted picks a size in
 * canvas units, and populate scales it to screen pixels. The fit is cached under the text, style,
 * box and metrics generation it was made with.
 */
#include "engine/ui/Text.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
Color desaturated(Color c) {
    // The weights sum to 1, so white stays white, while pure green becomes a 0.587 grey.
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}
} // namespace

void Text::setFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) {
        Log::warn("Text: font size must be positive; keeping " + std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
}

TextFit Text::fitted() const {
    const auto* rect = node().getComponent<RectTransform>();
    TextMetrics* metrics = TextMetrics::installed();
    if (!metrics || !rect || text_.empty()) return {fontSize_, false};
    const Vec2 box = rect->size();
    // Asked every frame: compare in place, copy the text only when it changed.
    const FitKey& k = fitKey_;
    // The key starts at generation -1, which never matches, so the first fit is always measured.
    if (k.text == text_ && k.fontSize == fontSize_ && k.width == box.x && k.height == box.y && k.bold == bold_ &&
        k.wrap == wrap_ && k.generation == TextMetrics::generation())
        return fit_;
    fit_ = TextFit::of(*metrics, parseColorTags(text_, color()), fontSize_, bold_, wrap_, box);
    fitKey_ = {text_, fontSize_, box.x, box.y, bold_, wrap_, TextMetrics::generation()};
    return fit_;
}

void Text::populate(const UiDrawItem& item, DrawList& out) const {
    if (text_.empty()) return;
    DrawText t;
    t.runs = parseColorTags(text_, drawColor());
    if (grey())
        for (TextRun& run : t.runs) run.color = desaturated(run.color);
    t.box = RectTransform::boundsOf(item.screenCorners());
    // Screen pixels per canvas unit along the label's height: the canvas scale,
    // the node's own scale and, on world canvases, the camera zoom.
    const float unitsTall = item.rect.height != 0 ? item.rect.height : 1;
    // Takes the length of the mapped vector, so rotation does not change the scale. A label 50
    // units tall covering 100 pixels gives 2, and a font size of 32 becomes 64.
    const Vec2 up = item.toScreen({0, unitsTall}) - item.toScreen({0, 0});
    const float pixelsPerUnit = up.length() / unitsTall;
    t.fontSize = fitted().fontSize * pixelsPerUnit;
    t.outline = outlineWidth_ * pixelsPerUnit;
    t.outlineColor = outlineColor_.withAlpha(outlineColor_.a * drawColor().a);
    t.hAlign = hAlign_;
    t.vAlign = vAlign_;
    t.wrap = wrap_;
    t.bold = bold_;
    t.clip = item.clip;
    out.commands.emplace_back(std::move(t));
}

} // namespace engine
