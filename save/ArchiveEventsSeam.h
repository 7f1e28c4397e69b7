#pragma once
#include <string>

// Who hears the archive manager: its failures go out as analytics design
// events, and the app's comings and goings are passed on.
class ArchiveEventsSeam {
public:
    static constexpr const char* seamName = "archive events";
    virtual ~ArchiveEventsSeam() = default;

    // "SaveArchiveError:LostSave" and the like.
    virtual void designEvent(const std::string& /*name*/) {}
    // The app pauses or quits.
    virtual void applicationLeaving() {}
    // Back from the background: measure the absence and offer the offline earnings.
    virtual void applicationResumed() {}
};
