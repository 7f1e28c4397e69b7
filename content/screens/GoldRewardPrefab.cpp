/*
 * Builds the layout that several gold reward dialogs share and connects its button captions to a
 * panel. The work is split in two because the caller adds its own panel component in between:
 * first the layout, then the component, then the captions. The second step finds the labels by
 * node path, so the node names used by the dialog and its buttons are part of the contract.
 */
#include "content/screens/GoldRewardPrefab.h"

#include "boosts/GoldRewardPanel.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/RewardDialogParts.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

Node* buildGoldRewardLayout(Node* ui, const char* name, int titleText, const char* icon) {
    const RewardDialogParts::Dialog dialog = RewardDialogParts::dialog(ui, name, {940, 900});
    Node* root = dialog.root;
    Node* info = dialog.card;
    RewardDialogParts::title(info, titleText, 350);
    auto* image = Node::create("Icon", info)->addComponent<Image>();
    image->setSprite(Runtime::get().resources().sprite(icon));
    image->setRaycastTarget(false);
    UiParts::place(&image->node(), {0, 200}, {160, 160});
    RewardDialogParts::body(info, "DescriptsText", "", {0, 60}, {840, 120}, 42);
    Text* money = UiParts::label(info, "MoneyText", "", {0, -60}, {840, 120}, 92);
    money->setColor(Palette::gold);
    money->setBold(true);
    money->setWrap(false);
    money->setOutline(Palette::goldText, 4);
    // The button helper insists on returning a caption, but no panel exists yet to take it.
    // bindGoldRewardCaptions looks the same labels up later.
    Text* unused = nullptr;
    RewardDialogParts::rewardButton(info, "CollectButton", {-215, -290}, Palette::buy, unused);
    Button* video = RewardDialogParts::rewardButton(info, "AdsButton", {215, -290}, Palette::video, unused);
    RewardDialogParts::videoMark(video, {-150, 48});
    return root;
}

void bindGoldRewardCaptions(Node* root, GoldRewardPanel& panel) {
    // Yields null when the node or its Text is missing, so a renamed node shows up as an empty
    // field, not as a failure here.
    auto caption = [root](const char* path) -> Text* {
        Node* n = root->find(path);
        return n ? n->getComponent<Text>() : nullptr;
    };
    panel.buttonText1 = caption("PanelInfo/CollectButton/Text");
    panel.buttonText2 = caption("PanelInfo/AdsButton/Text");
}
