#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// A kind of player, stated in one place: how fast they act, what they take,
// and when they play. Sessions are either a rhythm (play, then stay away) or
// times of day at which a session of a given length starts.
struct PlayerProfile {
    std::string name;
    double reactionLow = 0, reactionHigh = 0; // seconds from seeing something to tapping it
    double swipesPerSecond = 0;          // while nothing else asks for a tap; 0: never swipes
    double videoChance = 0;              // of watching a video when one is offered
    bool takesEvents = false;            // taps a random event when it shows
    bool resets = false;                 // resets full lines (for a video or for gold)
    bool chargesBooster = false;         // holds the top line's booster when its gauge is empty
    bool looksAround = false;            // scrolls down the floor now and then for lower lines' buttons
    // Rhythm: play `sessionMinutes`, then away `awayMinutes`.
    double sessionMinutes = 20, awayMinutes = 120;
    // Or sessions at these hours of each day (local time), each `sessionMinutes` long.
    std::vector<double> sessionHours;
    double jitterMinutes = 0;            // sessions start this much early or late

    bool watchesVideos() const { return videoChance > 0; }
    static const std::vector<PlayerProfile>& all();
    static const PlayerProfile* named(std::string_view name);
    static std::string names();          // "attentive, casual, no-ads, idle"
};

} // namespace driver
