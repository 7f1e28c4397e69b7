/*
 * Builds the offline reward dialog from the shared gold reward layout; the captions are bound last
 * because that needs the finished panel component.
 */
#include "boosts/UIOfflinePanel.h"
#include "content/screens/BoostScreens.h"
#include "content/screens/GoldRewardPrefab.h"
#include "engine/scene/Node.h"

namespace {
constexpr int kTitleText = 3000;
} // namespace

UIOfflinePanel* buildOfflinePanel(engine::Node* ui) {
    engine::Node* root = buildGoldRewardLayout(ui, "uIOfflinePanel", kTitleText, "Icon/pic00");
    auto* panel = root->addComponent<UIOfflinePanel>();
    bindGoldRewardCaptions(root, *panel);
    return panel;
}
