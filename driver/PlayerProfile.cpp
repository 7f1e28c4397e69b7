#include "driver/PlayerProfile.h"

namespace driver {

const std::vector<PlayerProfile>& PlayerProfile::all() {
    static const std::vector<PlayerProfile> profiles = {
        // Reacts in 0.4-1 s, swipes up to 3 times a second, watches every video, takes every
        // event and reset; plays 20 minutes, then is away 2 hours.
        {.name = "attentive",
         .reactionLow = 0.4, .reactionHigh = 1.0, .swipesPerSecond = 3, .videoChance = 1, .takesEvents = true,
         .resets = true, .chargesBooster = true, .looksAround = true},
        // Four sessions a day of about ten minutes (8:00, 12:30, 18:30, 21:30), reacts in
        // 0.6-1.5 s, swipes twice a second, watches half the videos offered, takes the events
        // it sees, resets where they pay.
        {.name = "casual",
         .reactionLow = 0.6, .reactionHigh = 1.5, .swipesPerSecond = 2, .videoChance = 0.5, .takesEvents = true,
         .resets = true, .chargesBooster = true, .sessionMinutes = 10, .sessionHours = {8, 12.5, 18.5, 21.5},
         .jitterMinutes = 30},
        // Never watches a video (rewards collected plain, lines unlocked and reset with gold),
        // otherwise as the attentive player.
        {.name = "no-ads",
         .reactionLow = 0.4, .reactionHigh = 1.0, .swipesPerSecond = 3, .videoChance = 0, .takesEvents = true,
         .resets = true, .chargesBooster = true, .looksAround = true},
        // Two sessions a day of three minutes (8:00, 20:00): collects the offline earnings,
        // buys upgrades, leaves.
        {.name = "idle",
         .reactionLow = 0.8, .reactionHigh = 2.0, .swipesPerSecond = 0, .videoChance = 0, .sessionMinutes = 3,
         .sessionHours = {8, 20}, .jitterMinutes = 45},
    };
    return profiles;
}

const PlayerProfile* PlayerProfile::named(std::string_view name) {
    for (const PlayerProfile& p : all())
        if (p.name == name) return &p;
    return nullptr;
}

std::string PlayerProfile::names() {
    std::string out;
    for (const PlayerProfile& p : all()) out += (out.empty() ? "" : ", ") + p.name;
    return out;
}

} // namespace driver
