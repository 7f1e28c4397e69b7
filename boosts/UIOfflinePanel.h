#pragma once
#include "boosts/GoldRewardPanel.h"

// The earnings for the time away: a quarter of the best line's production
// over the absence, paid three times at once or six times after a video.
// The gold counts as experience.
class UIOfflinePanel : public GoldRewardPanel {
public:
    static constexpr int kDescriptionText = 27;
    UIOfflinePanel() : GoldRewardPanel(kDescriptionText, 3, true) {}
};
