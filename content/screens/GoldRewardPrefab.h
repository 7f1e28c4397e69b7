#pragma once

namespace engine {
class Node;
}
class GoldRewardPanel;

// The layout the gold reward dialogs share: a title, an icon, the
// description, the base amount, and the two claim buttons. `icon` is the
// resource path of the icon sprite; the panel component is added by the caller.
engine::Node* buildGoldRewardLayout(engine::Node* ui, const char* name, int titleText, const char* icon);
// Hands the two captions to the panel once it exists.
void bindGoldRewardCaptions(engine::Node* root, GoldRewardPanel& panel);
