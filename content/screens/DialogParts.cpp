/*
 * Builds dialogs out of UiParts pieces, adding the drawing layer, colours and table texts. A
 * caller opens a card with modal, which also raises its root, then fills it through title, body
 * and button. Those three look their text up once, while building; a label that must change with
 * the language is also handed to followLanguage.
 */
#include "content/screens/DialogParts.h"

#include "content/art/Palette.h"
#include "core/GameDataMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace DialogParts {

void raise(Node* dialogRoot, int order) {
    auto* canvas = dialogRoot->addComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(order);
}

UiParts::Dialog modal(Node* parent, const char* name, Vec2 size) {
    UiParts::Dialog d = UiParts::dialog(parent, name, size);
    raise(d.root);
    return d;
}

std::string text(int id) {
    const GameDataMgr* data = GameDataMgr::getInst();
    // Before GameDataMgr exists this gives an empty string, so a label is still built, just blank.
    return data ? data->getLanguageTxt(id) : "";
}

Text* title(Node* card, const char* name, int textId, float y) {
    Text* t = UiParts::label(card, name, text(textId), {0, y}, {820, 120}, 62);
    t->setColor(Palette::ink);
    t->setBold(true);
    return t;
}

Text* body(Node* parent, const char* name, int textId, Vec2 pos, Vec2 size, float fontSize) {
    Text* t = UiParts::label(parent, name, text(textId), pos, size, fontSize);
    t->setColor(Palette::inkSoft);
    t->setWrap(true);
    return t;
}

Button* button(Node* parent, const char* name, int textId, Vec2 pos, Vec2 size, Color color) {
    Button* b = UiParts::pressable(parent, name, pos, size, color);
    // The label is 30 narrower and 16 lower than the pill: a 400 by 110 button holds a 370 by 94
    // label.
    UiParts::label(&b->node(), "Text", text(textId), {0, 0}, {size.x - 30, size.y - 16}, 42)->setBold(true);
    return b;
}

} // namespace DialogParts

#include "screens/LanguageTxt.h"

namespace DialogParts {

void followLanguage(Node* holder, Text* label, int textId) {
    auto* follow = holder->getComponent<LanguageTxt>();
    // One LanguageTxt serves all labels of a holder; each call appends an entry and leaves earlier
    // ones in place.
    if (!follow) follow = holder->addComponent<LanguageTxt>();
    follow->languageInfos.push_back({label, textId});
}

} // namespace DialogParts
