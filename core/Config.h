#pragma once
#include <string_view>
#include <vector>

#include "config/BuildSettings.h"

// Tuning constants of the game, plus the two rebirth globals kept beside them.
class Config {
public:
    static constexpr int upLvAwardTime = 2700; // below level 3; 540 from level 3 on
    static constexpr float virusAccelerate_SpeedScale = 5.0f;
    static constexpr int virusAccelerate_time = 60;
    static constexpr float productivityAccelerate_speedScale = 620.0f;
    static constexpr int productivityAccelerate_time = 60;
    static constexpr float productivityAccelerate_priceScale = 3.0f;
    static constexpr int mysteriousGift_priceScale = 6;
    static constexpr int mysteriousGift_time = 60;
    static constexpr float superAccelerate_productScale = 800.0f;
    static constexpr float superAccelerate_speedScale = 7.0f;
    static constexpr int superAccelerate_time = 20;
    static constexpr float superAccelerate_priceScale = 4.0f;
    static constexpr int mysteriousStatue_awardTime = 1100;
    static constexpr int bottomAds_priceScale = 2;
    static constexpr int offlineEarnSecond = 120;
    static constexpr int startEvaluateTime = 120;
    // The store page; a build setting (config/build.json).
    static constexpr std::string_view URL_evaluate = BELTWORKS_URL_EVALUATE;

    // Rebirths per line: entry i belongs to line i + 1. Filled with 40 entries
    // when the game state loads the saved counts.
    inline static std::vector<int> enginRebirthList;
    // Rebirths over all lines; each adds 2 % to every sale price.
    inline static int allProfitMutil = 0;
};
