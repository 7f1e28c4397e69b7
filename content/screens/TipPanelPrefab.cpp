/*
 * Builds the tip panel from the shared reward dialog pieces and returns its component with the
 * root still inactive. Only the title has a text; the icon has no sprite yet, and the description
 * and both captions start empty.
 */
#include "boosts/UITipPanel.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/BoostScreens.h"
#include "content/screens/RewardDialogParts.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kTitleText = 3002;

} // namespace

UITipPanel* buildTipPanel(Node* ui) {
    const RewardDialogParts::Dialog dialog = RewardDialogParts::dialog(ui, "_uiTipPanel", {940, 860});
    Node* root = dialog.root;
    Node* info = dialog.card;
    RewardDialogParts::title(info, kTitleText, 330);
    auto* icon = Node::create("Icon", info)->addComponent<Image>();
    icon->setRaycastTarget(false);
    UiParts::place(&icon->node(), {0, 150}, {200, 200});
    RewardDialogParts::body(info, "DescirptText", "", {0, -50}, {840, 170}, 42);
    Button* video = RewardDialogParts::pillButton(info, "AdsButton", {0, -220}, {520, 120}, Palette::video);
    // Comes after pillButton, whose caption it shifts to the right of the mark.
    RewardDialogParts::videoMark(video, {-220, 0});
    RewardDialogParts::pillButton(info, "CancelButton", {0, -350}, {360, 90}, Palette::disabled);
    return root->addComponent<UITipPanel>();
}
