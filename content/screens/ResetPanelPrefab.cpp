/*
 * Builds the reset dialog: a title and description on the card, and a video and a close button on
 * the root. Its texts are fixed ids resolved at build time and tied to language changes. The
 * dialog stays inactive, as RewardDialogParts::dialog leaves it, and UIResetPanel is added once
 * the children exist.
 */
#include "boosts/DialogText.h"
#include "boosts/UIResetPanel.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/BoostScreens.h"
#include "content/screens/DialogParts.h"
#include "content/screens/RewardDialogParts.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kTitleText = 3003;
constexpr int kDescriptText = 48;
constexpr int kVideoText = 43;
constexpr int kCloseText = 34;

} // namespace

UIResetPanel* buildResetPanel(Node* ui) {
    const RewardDialogParts::Dialog dialog = RewardDialogParts::dialog(ui, "uIResetPanel", {940, 760});
    Node* root = dialog.root;
    Node* info = dialog.card;
    RewardDialogParts::title(info, kTitleText, 280);
    Text* description = RewardDialogParts::body(info, "DescriptText", DialogText::language(kDescriptText), {0, 90},
                                                {840, 200}, 44);
    // RewardDialogParts::body takes a finished string and knows no text id, so the description has
    // to be tied to language changes here.
    DialogParts::followLanguage(info, description, kDescriptText);
    // The buttons are the dialog's own children, over the card.
    Button* video = RewardDialogParts::pillButton(root, "AdsButton", {0, -150}, {520, 120}, Palette::video, kVideoText);
    RewardDialogParts::videoMark(video, {-220, 0});
    RewardDialogParts::pillButton(root, "CloseButton", {0, -280}, {360, 90}, Palette::disabled, kCloseText);
    return root->addComponent<UIResetPanel>();
}
