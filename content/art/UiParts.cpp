#include "content/art/UiParts.h"

#include <map>
#include <tuple>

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

// One painted sprite per look and size: a screen full of equal buttons paints once.
std::shared_ptr<Sprite> raisedArt(int w, int h, int radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    auto& art = cache[{w, h, radius}];
    if (!art) art = ShapeArt::raised("raised" + std::to_string(w) + "x" + std::to_string(h), w, h, radius);
    return art;
}

std::shared_ptr<Sprite> shadowArt(int w, int h, int radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    auto& art = cache[{w, h, radius}];
    if (!art)
        art = ShapeArt::softShadow("shadow" + std::to_string(w) + "x" + std::to_string(h), w, h, radius,
                                   static_cast<int>(kShadowBlur));
    return art;
}

std::shared_ptr<Sprite> panelArt(int w, int h, int radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    auto& art = cache[{w, h, radius}];
    if (!art) art = ShapeArt::roundedRect("panel" + std::to_string(w) + "x" + std::to_string(h), w, h, radius);
    return art;
}

} // namespace

RectTransform& place(Node* n, Vec2 pos, Vec2 size, Vec2 anchor) {
    auto* rect = n->getComponent<RectTransform>();
    if (!rect) rect = n->addComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return *rect;
}

RectTransform& stretch(Node* n) {
    auto& rect = place(n, {0, 0}, {0, 0});
    rect.setAnchors({0, 0}, {1, 1});
    return rect;
}

Text* label(Node* parent, const char* name, const std::string& text, Vec2 pos, Vec2 size, float fontSize, Vec2 anchor) {
    Node* n = Node::create(name, parent);
    auto* t = n->addComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(Color::white());
    t->setRaycastTarget(false);
    place(n, pos, size, anchor);
    return t;
}

Image* panel(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, Vec2 anchor, int radius) {
    Node* n = Node::create(name, parent);
    auto* image = n->addComponent<Image>();
    // Drawn at the widget's own size so the corners stay round; every line's panel shares it.
    image->setSprite(panelArt(static_cast<int>(size.x), static_cast<int>(size.y), radius));
    image->setColor(color);
    place(n, pos, size, anchor);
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
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const Vec2 blurred{size.x + 2 * kShadowBlur, size.y + 2 * kShadowBlur};
    auto* shadow = Node::create(std::string(name) + "Shadow", parent)->addComponent<Image>();
    shadow->setSprite(shadowArt(static_cast<int>(blurred.x), static_cast<int>(blurred.y), radius));
    shadow->setColor(Color(0, 0, 0, 0.25f));
    shadow->setRaycastTarget(false);
    place(&shadow->node(), {pos.x, pos.y - kShadowDrop}, blurred, anchor);

    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(raisedArt(w, h, radius));
    image->setColor(color);
    place(&image->node(), pos, size, anchor);
    return image;
}

Button* pressable(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, Vec2 anchor) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setSprite(raisedArt(w, h, h / 2));
    image->setColor(color);
    place(&image->node(), pos, size, anchor);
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
    root->addComponent<PopIn>(veil, shadow ? shadow->getComponent<Image>() : nullptr, body);
    return {root, &body->node()};
}

} // namespace UiParts
