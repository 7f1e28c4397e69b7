#pragma once

// Where the game state reports a new login day within the first week of play
// (the platform helper's analytics).
class LoginReportSeam {
public:
    static constexpr const char* seamName = "login report";
    virtual ~LoginReportSeam() = default;

    virtual void everydayLoginEvent(int /*days*/, int /*level*/, int /*maxUnlockEngineID*/) {}
};
