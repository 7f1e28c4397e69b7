#pragma once

// What the platform helper reports about the player. The platform sits below
// the game, so it is told: by the game state while one exists, before that
// by the saved record.
class PlayerStatsSeam {
public:
    static constexpr const char* seamName = "player stats";
    virtual ~PlayerStatsSeam() = default;

    // The tutorial step; none known reads as 0.
    virtual int guideIndex() const { return 0; }
    // The first launch happened today.
    virtual bool isNewPlayer() const { return false; }
    // A game state exists, so the counters below are live.
    virtual bool hasGameState() const { return false; }
    virtual int dragNum() const { return 0; }
    virtual int upEngineNum() const { return 0; }
    virtual void resetLeaveCounters() {}
};
