#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A UTF-8 label in its rectangle; colour tags in the text colour parts of it.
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

    void populate(const UiDrawItem& item, DrawList& out) const override;

private:
    std::string text_;
    float fontSize_ = 32;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool wrap_ = true;
    bool bold_ = false;
};

} // namespace engine
