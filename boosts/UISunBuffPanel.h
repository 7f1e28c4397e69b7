#pragma once
#include "boosts/GoldRewardPanel.h"

// The statue's reward: 1100 seconds of the best line's production, paid
// twice at once or four times after a video. It earns no experience.
class UISunBuffPanel : public GoldRewardPanel {
public:
    static constexpr int kDescriptionText = 28;
    UISunBuffPanel() : GoldRewardPanel(kDescriptionText, 2, false) {}
};
