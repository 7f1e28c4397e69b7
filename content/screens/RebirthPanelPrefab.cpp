#include "boosts/UIRebirthPanel.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/BoostScreens.h"
#include "content/screens/RewardDialogParts.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kTitleText = 3004;

} // namespace

// Hidden by being far away rather than inactive, so it is built active.
UIRebirthPanel* buildRebirthPanel(Node* ui) {
    const RewardDialogParts::Dialog dialog = RewardDialogParts::dialog(ui, "uIRebirthPanel", {940, 1000});
    Node* root = dialog.root;
    Node* info = dialog.card;
    root->setActive(true);
    RewardDialogParts::title(info, kTitleText, 400);
    auto* icon = Node::create("Icon", info)->addComponent<Image>();
    icon->setSprite(Runtime::get().resources().sprite("Icon/rebirth"));
    icon->setRaycastTarget(false);
    UiParts::place(&icon->node(), {0, 270}, {120, 120});
    // Room for two lines of Arabic script, whose line is much taller than its letters.
    RewardDialogParts::body(info, "DescriptText", "", {0, 115}, {860, 160}, 36);
    UiParts::label(info, "MineProfitText", "", {0, -10}, {840, 80}, 44)->setColor(Palette::ink);
    UiParts::label(info, "AllProfitText", "", {0, -90}, {840, 80}, 44)->setColor(Palette::ink);
    // The dialog colours it by whether the line has paid it.
    UiParts::label(info, "PriceText", "", {0, -180}, {840, 90}, 36)->setBold(true);
    Button* rebirth = RewardDialogParts::pillButton(info, "RebirthButton", {0, -310}, {520, 120}, Palette::video);
    RewardDialogParts::videoMark(rebirth, {-220, 0});
    RewardDialogParts::pillButton(info, "CloseButton", {0, -430}, {360, 90}, Palette::disabled);
    return root->addComponent<UIRebirthPanel>();
}
