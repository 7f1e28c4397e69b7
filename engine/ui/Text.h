#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextFit.h"

namespace engine {

// A UTF-8 label in its rectangle; colour tags in the text colour parts of it.
// A text too big for the rectangle is drawn smaller (see TextFit), measured
// again only when the text, its size or its rectangle change.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // In canvas units; the draw list gets it in screen pixels.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    HAlign horizontalAlignment() const { return hAlign_; }
    VAlign verticalAlignment() const { return vAlign_; }
    void setAlignment(HAlign h, VAlign v) { hAlign_ = h, vAlign_ = v; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    // A dark rim `width` canvas units wide round each glyph, for text on colour.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(Color color, float width) { outlineColor_ = color, outlineWidth_ = width; }

    // The size the text is drawn at in its current rectangle, and whether it
    // still overflows there; the design size when nothing measures text.
    TextFit fitted() const;
    bool overflows() const { return fitted().overflow; }

    void populate(const UiDrawItem& item, DrawList& out) const override;

private:
    std::string text_;
    float fontSize_ = 32;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool wrap_ = true;
    bool bold_ = false;
    Color outlineColor_ = Color::clear();
    float outlineWidth_ = 0;

    struct FitKey {
        std::string text;
        float fontSize = 0, width = 0, height = 0;
        bool bold = false, wrap = false;
        int generation = -1;
    };
    mutable FitKey fitKey_;
    mutable TextFit fit_;
};

} // namespace engine
