/*
 * Copies the game's events into a stored queue that a worker thread empties towards the collector.
 * initialize() builds queue, event factory and worker in that order, and only after its checks
 * pass. Until then events_ is empty, and the other overrides use it as the sign that the collector
 * is off. Session time runs from activeSince_ to the next pause or quit.
 */
#include "platform/CollectorAnalyticsClient.h"

#include "config/BuildSettings.h"
#include "engine/log/Log.h"
#include "platform/WorkerThreads.h"

using engine::Log;

CollectorAnalyticsClient::CollectorAnalyticsClient(std::filesystem::path dataDir, AnalyticsSettings collector,
                                                   std::string userId, Now now, CollectorTiming timing)
    : JsonlAnalyticsClient(std::move(dataDir), std::move(now)), settings_(std::move(collector)),
      userId_(std::move(userId)), timing_(timing) {}

CollectorAnalyticsClient::~CollectorAnalyticsClient() = default;

void CollectorAnalyticsClient::initialize(const std::string& gameKey, const std::string& secretKey) {
    // Asked before the base call, so that a repeated initialize does not replace a queue and
    // worker already running.
    const bool first = !initialized();
    JsonlAnalyticsClient::initialize(gameKey, secretKey);
    if (!first) return;
    // The keys passed in replace those loaded with the settings, and must be in place before the
    // check below and before the worker gets its copy.
    settings_.gameKey = gameKey;
    settings_.secretKey = secretKey;
    if (!settings_.collectorUsable()) return;
    if (!kWorkerThreads) {
        Log::warn("analytics: the browser build has no worker thread for the collector; events stay on this device");
        return;
    }
    if (dataDir().empty()) {
        Log::warn("analytics: no data directory to queue events in; the collector stays off");
        return;
    }
    queue_ = std::make_unique<AnalyticsQueue>(queueFile());
    if (!queue_->usable()) return;
    events_.emplace(userId_, session(), BELTWORKS_VERSION);
    activeSince_ = clock()();
    // Queued before the worker exists, so the session's opening event precedes its design events.
    enqueue(events_->user(activeSince_, customDimension01()));
    worker_ = std::make_unique<CollectorWorker>(settings_, events_->initBody(), *queue_, clock(), timing_);
    Log::info("analytics: events also go to the collector at " + settings_.host + " (" +
              std::to_string(queue_->size()) + " queued)");
}

void CollectorAnalyticsClient::addDesignEvent(const std::string& eventName) {
    JsonlAnalyticsClient::addDesignEvent(eventName);
    if (events_) enqueue(events_->design(clock()(), customDimension01(), eventName));
}

void CollectorAnalyticsClient::applicationPaused(bool paused) {
    if (!events_) return;
    if (!paused) {
        // Back from the background: the same session goes on, timed afresh.
        if (ended_) activeSince_ = clock()();
        ended_ = false;
        return;
    }
    // The session end has to be in the queue before the flush, or it would miss that send.
    endSession();
    worker_->flush();
}

void CollectorAnalyticsClient::applicationQuit() {
    if (!events_) return;
    endSession();
    worker_->stop();
}

void CollectorAnalyticsClient::endSession() {
    // A quit that follows a pause finds the session already ended and adds no second event.
    if (ended_) return;
    ended_ = true;
    const auto now = clock()();
    const auto length = std::chrono::duration_cast<std::chrono::seconds>(now - activeSince_).count();
    // The system clock can be set back during play, so a negative length becomes 0. Part seconds
    // are cut: 59.9 counts as 59.
    enqueue(events_->sessionEnd(now, customDimension01(), std::max<std::int64_t>(0, length)));
}

void CollectorAnalyticsClient::enqueue(const nlohmann::json& event) {
    // Names come from game code and may carry odd bytes; never let that throw.
    queue_->push(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
