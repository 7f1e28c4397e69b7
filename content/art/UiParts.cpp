#include "content/art/UiParts.h"

#include "content/art/ShapeArt.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace UiParts {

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
    // Drawn at the widget's own size so the corners stay round.
    image->setSprite(ShapeArt::roundedRect(std::string(name) + "Shape", static_cast<int>(size.x),
                                           static_cast<int>(size.y), radius));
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

} // namespace UiParts
