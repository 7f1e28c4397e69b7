/*
 * Builds the general tip dialog directly under the given node and returns its component, with the
 * root left inactive. Only the title gets its text here; icon, message, amount and button captions
 * start empty. The amount line, both buttons and the plate on the first button each carry a
 * TipObject, the mark of a movable part.
 */
#include "content/screens/TipDialogPrefab.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/BoostIconArt.h"
#include "content/screens/DialogParts.h"
#include "core/GameDataMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CommonTipUI.h"
#include "screens/TipObject.h"

using namespace engine;

namespace {

constexpr int kTitleText = 1700;

Button* tipButton(Node* card, const char* name, Vec2 pos, Color color) {
    Button* b = UiParts::pressable(card, name, pos, {340, 120}, color);
    UiParts::label(&b->node(), "Text", "", {0, 0}, {320, 100}, 46)->setBold(true);
    b->node().addComponent<TipObject>();
    return b;
}

} // namespace

CommonTipUI* buildTipDialog(Node* ui) {
    BoostIconArt::registerIcons(); // the notices show them
    Node* root = &UiParts::backdrop(ui, "tipUI", Palette::veil)->node();
    DialogParts::raise(root);
    Node* tip = &UiParts::card(root, "tip", {0, 40}, {900, 900}, Palette::card)->node();
    Text* title = UiParts::label(tip, "titleTxt", "", {0, 350}, {820, 100}, 64);
    title->setColor(Palette::ink);
    title->setBold(true);
    // Without a GameDataMgr instance the title simply stays empty and the dialog is still built.
    if (const auto* data = GameDataMgr::getInst()) data->setLanguageTxt(title, kTitleText);
    auto* icon = Node::create("icon", tip);
    UiParts::place(icon, {0, 170}, {200, 200});
    icon->addComponent<Image>()->setRaycastTarget(false);
    Text* msg = UiParts::label(tip, "msgTxt", "", {0, -40}, {800, 200}, 40);
    msg->setColor(Palette::inkSoft);
    msg->setWrap(true);
    Text* earn = UiParts::label(tip, "earnTxt", "", {0, -170}, {800, 80}, 52);
    earn->setColor(Palette::goldText);
    earn->node().addComponent<TipObject>();

    Button* sure = tipButton(tip, "sureButton", {-200, -320}, Palette::buy);
    // The plate is centred 90 above the middle of a button 120 high and is itself 60 high, so it
    // spans 60 to 120 and sits on the button's top edge.
    Node* plate = &UiParts::panel(&sure->node(), "earnbg", {0, 90}, {300, 60}, Palette::gold, {0.5f, 0.5f}, 30)->node();
    plate->addComponent<TipObject>();
    tipButton(tip, "sureButton2", {200, -320}, Palette::video);

    auto* dialog = root->addComponent<CommonTipUI>();
    // Hidden last, once the component and all its children are in place.
    root->setActive(false);
    return dialog;
}
