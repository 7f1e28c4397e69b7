#pragma once
#include <memory>
#include <string>

// The analytics service as the game uses it: set up with the game's keys, one
// custom dimension, design events by name (a value travels in the name, as
// "Name:3"). One client serves the process.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual bool initialized() const = 0;
    // Attached to every event sent after it; may be set before initialize.
    virtual void setCustomDimension01(const std::string& value) = 0;
    virtual void addDesignEvent(const std::string& eventName) = 0;
    // The app going to the background (true) and back, and quitting: where a
    // session ends and what is held gets sent.
    virtual void applicationPaused(bool /*paused*/) {}
    virtual void applicationQuit() {}

    // The installed client, or null: events then go nowhere.
    static AnalyticsClient* current();
    static void install(std::shared_ptr<AnalyticsClient> client);
};
