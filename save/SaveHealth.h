#pragma once
#include <set>
#include <string>

// Whether saves reach the disk. A failing save is logged once per kind of
// failure (a full disk, a read-only directory, ...) instead of once a minute,
// the game keeps saving on its schedule, and the first save that works again
// is logged too.
class SaveHealth {
public:
    void succeeded();
    // `error` as the saver gives it: "<what> <path>: <reason>".
    void failed(const std::string& error);

    bool failing() const { return failedSaves_ > 0; }
    int failedSaves() const { return failedSaves_; }
    // The reason of the latest failure; empty while saves work.
    const std::string& lastReason() const { return lastReason_; }

    // The reason part of an error, which names the kind of failure.
    static std::string kindOf(const std::string& error);

private:
    std::set<std::string> kindsLogged_;
    std::string lastReason_;
    int failedSaves_ = 0;
};
