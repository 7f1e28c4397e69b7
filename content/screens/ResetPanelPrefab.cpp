#include "boosts/UIResetPanel.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/BoostScreens.h"
#include "content/screens/RewardDialogParts.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kTitleText = 3003;
constexpr int kVideoText = 43;
constexpr int kCloseText = 34;

} // namespace

// The dialog fills its own texts from the line it is shown for.
UIResetPanel* buildResetPanel(Node* ui) {
    const RewardDialogParts::Dialog dialog = RewardDialogParts::dialog(ui, "uIResetPanel", {940, 960});
    Node* root = dialog.root;
    Node* info = dialog.card;
    RewardDialogParts::title(info, kTitleText, 380);
    // Room for three lines of Arabic script, whose line is much taller than its letters.
    RewardDialogParts::body(info, "DescriptText", "", {0, 205}, {840, 190}, 40);
    UiParts::label(info, "MineProfitText", "", {0, 70}, {840, 80}, 44)->setColor(Palette::ink);
    UiParts::label(info, "AllProfitText", "", {0, -10}, {840, 80}, 44)->setColor(Palette::ink);
    Text* last = RewardDialogParts::body(info, "LastResetText", "", {0, -115}, {840, 120}, 34);
    last->node().setActive(false);
    // The buttons are the dialog's own children, over the card.
    // Paid either way: gold on the left (its price is its caption), a video on the right.
    RewardDialogParts::pillButton(root, "GoldButton", {-220, -260}, {400, 120}, Palette::gold);
    Button* video = RewardDialogParts::pillButton(root, "AdsButton", {220, -260}, {400, 120}, Palette::video, kVideoText);
    RewardDialogParts::videoMark(video, {-150, 0});
    RewardDialogParts::pillButton(root, "CloseButton", {0, -385}, {360, 90}, Palette::disabled, kCloseText);
    return root->addComponent<UIResetPanel>();
}
