#pragma once
#include <string>

// Who hears the archive manager: its failures go out as analytics design
// events, and the app's comings and goings are passed on.
class ArchiveEventsSeam {
public:
    static constexpr const char* seamName = "archive events";
    virtual ~ArchiveEventsSeam() = default;

    // "SaveArchiveError:CurArchiveNull" and the like.
    virtual void designEvent(const std::string& /*name*/) {}
    // A lost or unreadable save at start: sent whatever the tutorial step,
    // since no progress (and so no step) exists yet when it happens.
    virtual void lossEvent(const std::string& /*name*/) {}
    // The app pauses or quits.
    virtual void applicationLeaving() {}
    // Back from the background: measure the absence and offer the offline earnings.
    virtual void applicationResumed() {}
};
