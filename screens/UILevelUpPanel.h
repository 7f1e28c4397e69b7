#pragma once
#include "boosts/GoldRewardPanel.h"

// The reward after a level-up: some seconds of the factory's production, paid
// twice at once or four times after a rewarded video. The reward earns no
// experience, and the panel closes only through one of the two claims.
class UILevelUpPanel : public GoldRewardPanel {
public:
    static constexpr int kDescriptionText = 10;
    UILevelUpPanel() : GoldRewardPanel(kDescriptionText, 2, false) {}
};
