/*
 * Builds the sun buff dialog from the shared gold reward layout; the captions are bound last
 * because that needs the finished panel component.
 */
#include "boosts/UISunBuffPanel.h"
#include "content/screens/BoostScreens.h"
#include "content/screens/GoldRewardPrefab.h"
#include "engine/scene/Node.h"

namespace {
constexpr int kTitleText = 3001;
} // namespace

UISunBuffPanel* buildSunBuffPanel(engine::Node* ui) {
    engine::Node* root = buildGoldRewardLayout(ui, "uISunBuffPanel", kTitleText, "Icon/bouns_05");
    auto* panel = root->addComponent<UISunBuffPanel>();
    bindGoldRewardCaptions(root, *panel);
    return panel;
}
