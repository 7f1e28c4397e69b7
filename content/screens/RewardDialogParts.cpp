/*
 * Supplies the building blocks that the reward dialogs share, so that they get the same colours,
 * outlines and child names. A caller starts with dialog(), puts titles, bodies and buttons on the
 * returned nodes, and may then add a video mark to a button. Nodes are linked by name: the mark
 * relies on the caption being called "Text".
 */
#include "content/screens/RewardDialogParts.h"

#include "boosts/DialogText.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/DialogParts.h"
#include "content/screens/ScreenArt.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace RewardDialogParts {

Dialog dialog(Node* ui, const char* name, Vec2 size) {
    UiParts::Dialog d = UiParts::dialog(ui, name, size, "PanelInfo");
    DialogParts::raise(d.root); // over the bars and the tutorial hand, like the game's other dialogs
    // Callers get a hidden dialog; one that should start active must switch it on itself.
    d.root->setActive(false);
    return {d.root, d.card};
}

Text* title(Node* card, int textId, float y) {
    // Tall enough for Arabic script, whose line is much taller than its letters.
    Text* t = UiParts::label(card, "Title", DialogText::language(textId), {0, y}, {860, 140}, 72);
    DialogParts::followLanguage(card, t, textId);
    t->setColor(Palette::gold);
    t->setBold(true);
    t->setOutline(Palette::goldText, 4);
    return t;
}

Text* body(Node* card, const char* name, const std::string& text, Vec2 pos, Vec2 size, float fontSize) {
    Text* t = UiParts::label(card, name, text, pos, size, fontSize);
    t->setColor(Palette::inkSoft);
    return t;
}

// A captionId of 0 means no text: the label is still made, but empty and not tied to language
// changes, so its text can be set later.
Button* pillButton(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, int captionId) {
    Button* b = UiParts::pressable(parent, name, pos, size, color);
    Text* caption = UiParts::label(&b->node(), "Text", captionId ? DialogText::language(captionId) : "", {0, 0},
                                   {size.x - 30, size.y - 16}, 46);
    caption->setBold(true);
    if (captionId) DialogParts::followLanguage(&b->node(), caption, captionId);
    return b;
}

Button* rewardButton(Node* card, const char* name, Vec2 pos, Color color, Text*& caption) {
    Button* b = UiParts::pressable(card, name, pos, {380, 200}, color);
    Node* n = &b->node();
    // Tall enough for Arabic script, whose line is much taller than its letters.
    caption = UiParts::label(n, "Text", "", {0, 50}, {340, 76}, 40);
    caption->setBold(true);
    Image* plate = UiParts::panel(n, "BG", {0, -32}, {330, 80}, Color(0, 0, 0, 0.2f), {0.5f, 0.5f}, 40);
    Text* money = UiParts::label(&plate->node(), "MoneyText", "", {0, 0}, {310, 72}, 46);
    money->setColor(Palette::gold);
    money->setBold(true);
    // Keeps the amount on one line, since the plate is only 80 high.
    money->setWrap(false);
    money->setOutline(Palette::goldText, 3);
    Image* badge = UiParts::card(n, "Badge", {160, 100}, {110, 64}, Palette::badge, {0.5f, 0.5f}, 32);
    UiParts::label(&badge->node(), "Text (1)", "", {0, 0}, {100, 60}, 36)->setBold(true);
    return b;
}

// Call this after the button has its "Text" child. The mark is added in any case; the caption is
// then trimmed from the left while its right edge stays where it was.
void videoMark(Button* button, Vec2 pos) {
    constexpr float kMark = 36, kGap = 12;
    auto* image = Node::create("videoMark", &button->node())->addComponent<Image>();
    image->setSprite(ScreenArt::play("videoMark", 64));
    image->setRaycastTarget(false);
    UiParts::place(&image->node(), pos, {kMark, kMark});
    // The caption starts after the mark, so a long one never runs under it.
    Node* caption = button->node().find("Text");
    auto* rect = caption ? caption->getComponent<RectTransform>() : nullptr;
    // Without a caption there is nothing to shift, and the mark alone stays.
    if (!rect) return;
    const Vec2 at = rect->anchoredPosition(), size = rect->sizeDelta();
    // For a 520 wide pill with the mark at x -220, the caption is 490 wide around 0. Here left is
    // -220 + 18 + 12 = -190 and right is 245, so the caption becomes 435 wide, centred at 27.5.
    const float left = pos.x + kMark / 2 + kGap, right = at.x + size.x / 2;
    // The caption already starts at or beyond the gap, so moving its edge would only widen it
    // towards the mark.
    if (left <= at.x - size.x / 2) return;
    rect->setSizeDelta({right - left, size.y});
    rect->setAnchoredPosition({(left + right) / 2, at.y});
}

} // namespace RewardDialogParts
