#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What one autoplay run went through, in the player's two clocks: `played`
// counts the seconds the game ran, `calendar` adds the time spent away.
class ProgressLog {
public:
    struct Sample {                // one per minute played
        double played = 0, calendar = 0;
        int level = 1, lines = 1;  // player level, unlocked lines
        std::string gold;          // balance, decimal
        double goldPerMinute = 0;  // earned in the minute before the sample
    };
    // What the player did, counted by the player from what it tapped and saw.
    struct Tally {
        int videos = 0;                 // watched to the reward
        int eventsSeen = 0, eventsTaken = 0, eventsMissed = 0;
        int resets = 0, rebirths = 0;
        int offlineCollections = 0;
        double offlineGold = 0;         // as the collected buttons read
        int stalls = 0;                 // ten minutes of play with nothing affordable
        double longestStall = 0;        // played seconds
        int sessions = 0;
    };
    struct Reached {               // a level or a line, when it first came
        int number = 0;
        double played = 0, calendar = 0;
    };

    void addSample(Sample s) { samples_.push_back(std::move(s)); }
    // Levels and lines only grow: a number counts the first time it passes the highest so far.
    void levelReached(int level, double played, double calendar);
    void lineOpened(int line, double played, double calendar);
    // A level ended early by something other than play (a free level-up for a
    // video, or the earnings of a time away): its length says nothing of the next.
    void cutShort(int level) { cutShort_.push_back(level); }
    bool wasCutShort(int level) const { return std::find(cutShort_.begin(), cutShort_.end(), level) != cutShort_.end(); }
    void noteAway(double seconds) { awaySeconds_ += seconds, ++absences_; }
    void setLinesInGame(int lines) { linesInGame_ = lines; } // how many the level table holds
    Tally& tally() { return tally_; }
    const Tally& tally() const { return tally_; }
    void addEarned(double gold) { earnedGold_ += gold; } // every gain of the balance
    double earnedGold() const { return earnedGold_; }

    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Reached>& levels() const { return levels_; }
    const std::vector<Reached>& lines() const { return lines_; }
    double awaySeconds() const { return awaySeconds_; }
    int linesInGame() const { return linesInGame_; }

    nlohmann::json toJson() const;
    // Back from toJson's levels, lines, counts and samples (a run's report read by the report across runs).
    static ProgressLog fromJson(const nlohmann::json& json);

private:
    static void reach(std::vector<Reached>& list, int number, double played, double calendar);

    std::vector<Sample> samples_;
    std::vector<Reached> levels_, lines_;
    std::vector<int> cutShort_;
    double awaySeconds_ = 0;
    int absences_ = 0;
    int linesInGame_ = 0;
    Tally tally_;
    double earnedGold_ = 0;
};
