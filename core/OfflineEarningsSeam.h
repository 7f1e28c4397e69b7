#pragma once

// The offline earnings: the game state asks them to measure the time away
// when it is created, and the resume handler asks again.
class OfflineEarningsSeam {
public:
    static constexpr const char* seamName = "offline earnings";
    virtual ~OfflineEarningsSeam() = default;

    // Sets the game state's offLineSecond and offLineBuffSecond.
    virtual void setOfflineSecond() {}
};
