#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/AnalyticsQueue.h"
#include "platform/AnalyticsSettings.h"
#include "platform/CollectorEvents.h"
#include "platform/CollectorWorker.h"
#include "platform/JsonlAnalyticsClient.h"

// The local log, and every event also reported to the analytics collector:
// a "user" event when the session starts, a "design" event for each design
// event, a "session_end" with the seconds played on each pause and at quit.
// Events go to the queue in the data directory first (`analytics_queue.sqlite`),
// on the main thread; the worker sends them. Without a usable host and keys,
// or without a data directory, it is the local log alone.
class CollectorAnalyticsClient : public JsonlAnalyticsClient {
public:
    // `collector`: the host and CA (its keys come with initialize); `userId`: the device id.
    CollectorAnalyticsClient(std::filesystem::path dataDir, AnalyticsSettings collector, std::string userId,
                             Now now = {}, CollectorTiming timing = {});
    ~CollectorAnalyticsClient() override;

    void initialize(const std::string& gameKey, const std::string& secretKey) override;
    void addDesignEvent(const std::string& eventName) override;
    void applicationPaused(bool paused) override;
    void applicationQuit() override;

    // Null until initialize, and when events stay on this device.
    const CollectorWorker* worker() const { return worker_.get(); }
    std::filesystem::path queueFile() const { return dataDir() / "analytics_queue.sqlite"; }

private:
    void enqueue(const nlohmann::json& event);
    void endSession();

    AnalyticsSettings settings_;
    std::string userId_;
    CollectorTiming timing_;
    std::unique_ptr<AnalyticsQueue> queue_;
    std::optional<CollectorEvents> events_;
    std::unique_ptr<CollectorWorker> worker_; // after the queue, which it uses
    CollectorEvents::TimePoint activeSince_{};
    bool ended_ = false; // a session_end went out since the session (re)started
};
