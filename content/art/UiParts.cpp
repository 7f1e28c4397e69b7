/*
 * Builds UI widgets as new nodes under a given parent. Panels, cards and pressables go through
 * sliced(), which adds a tinted image and hands position, size and anchor to place(). That sets
 * both anchors to one point, so the size delta is the widget's real size. dialog() stacks the
 * others: a stretched backdrop as the root, a card and its shadow on it, and a PopIn that is given
 * all three.
 */
#include "content/art/UiParts.h"

#include <algorithm>

#include "content/art/Palette.h"
#include "content/art/PopIn.h"
#include "content/art/PressFeel.h"
#include "content/art/ShapeArt.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace UiParts {

namespace {

constexpr float kShadowBlur = 16;
constexpr float kShadowDrop = 8;

// The corner radius a w x h rectangle can show.
int cornerRadius(Vec2 size, int radius) {
    // Caps the radius at half the shorter side: a 980 x 60 size with radius 24 keeps 24, while 960
    // x 40 gives 20.
    return std::min({radius, static_cast<int>(size.x) / 2, static_cast<int>(size.y) / 2});
}

// A sliced image of `art` tinted `color` at pos.
Image* sliced(Node* parent, const std::string& name, std::shared_ptr<Sprite> art, Vec2 pos, Vec2 size, Color color,
              Vec2 anchor) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(std::move(art));
    image->setType(Image::Type::Sliced);
    image->setColor(color);
    place(&image->node(), pos, size, anchor);
    return image;
}

} // namespace

RectTransform& place(Node* n, Vec2 pos, Vec2 size, Vec2 anchor) {
    // A RectTransform already on the node is reused, so calling this again moves the same widget.
    auto* rect = n->getComponent<RectTransform>();
    if (!rect) rect = n->addComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return *rect;
}

RectTransform& stretch(Node* n) {
    auto& rect = place(n, {0, 0}, {0, 0});
    // Comes after place(), which leaves both anchors at one point. With the anchors at the
    // parent's corners, the zero size delta means no difference from the parent's size.
    rect.setAnchors({0, 0}, {1, 1});
    return rect;
}

Text* label(Node* parent, const char* name, const std::string& text, Vec2 pos, Vec2 size, float fontSize, Vec2 anchor) {
    Node* n = Node::create(name, parent);
    auto* t = n->addComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(Color::white());
    // Labels sit on top of buttons and toggles, so presses must go through the text to the graphic
    // below.
    t->setRaycastTarget(false);
    place(n, pos, size, anchor);
    return t;
}

Image* panel(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, Vec2 anchor, int radius) {
    return sliced(parent, name, ShapeArt::slicedRoundedRect(cornerRadius(size, radius)), pos, size, color, anchor);
}

Image* fillBar(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, Vec2 anchor, int radius) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    // Painted at its own size: a filled image shows the left part of the whole picture.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    image->setSprite(ShapeArt::roundedRect(std::string(name) + "Bar", w, h, radius));
    image->setColor(color);
    image->setType(Image::Type::Filled);
    image->setFillMethod(FillMethod::Horizontal);
    place(&image->node(), pos, size, anchor);
    return image;
}

Image* backdrop(Node* parent, const char* name, Color color) {
    Node* n = Node::create(name, parent);
    auto* image = n->addComponent<Image>();
    image->setColor(color);
    stretch(n);
    return image;
}

Image* card(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, Vec2 anchor, int radius) {
    const int r = cornerRadius(size, radius);
    // The blur is added on both sides of each axis: a 400 x 200 card gets a 432 x 232 shadow.
    const Vec2 blurred{size.x + 2 * kShadowBlur, size.y + 2 * kShadowBlur};
    Image* shadow = sliced(parent, std::string(name) + "Shadow", ShapeArt::slicedSoftShadow(r, int(kShadowBlur)),
                           {pos.x, pos.y - kShadowDrop}, blurred, Color(0, 0, 0, 0.25f), anchor);
    // The shadow reaches past the card's edge and must not catch presses there.
    shadow->setRaycastTarget(false);
    return sliced(parent, name, ShapeArt::slicedRaised(static_cast<int>(size.y), r), pos, size, color, anchor);
}

Button* pressable(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, Vec2 anchor) {
    const int h = static_cast<int>(size.y);
    // Half the height as radius gives round ends: a 300 x 110 button gets 55. One narrower than it
    // is tall is held to half its width.
    Image* image = sliced(parent, name, ShapeArt::slicedRaised(h, cornerRadius(size, h / 2)), pos, size, color, anchor);
    auto* button = image->node().addComponent<Button>();
    image->node().addComponent<PressFeel>();
    return button;
}

Dialog dialog(Node* parent, const char* name, Vec2 size, const char* cardName) {
    Image* veil = backdrop(parent, name, Palette::veil);
    Node* root = &veil->node();
    Image* body = card(root, cardName, {0, 0}, size, Palette::card);
    // The shadow rides with the card as it pops.
    Node* shadow = root->find(std::string(cardName) + "Shadow");
    // The shadow is found by the name card() gave it, so both must use the same suffix; when the
    // lookup fails, PopIn gets null for it.
    root->addComponent<PopIn>(veil, shadow ? shadow->getComponent<Image>() : nullptr, body);
    return {root, &body->node()};
}

} // namespace UiParts
