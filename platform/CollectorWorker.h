#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/AnalyticsQueue.h"
#include "platform/AnalyticsSettings.h"

struct HttpResponse;

struct CollectorTiming {
    std::chrono::milliseconds batchInterval{20000};
    std::chrono::milliseconds firstBackoff{5000}; // doubles at each failure in a row
    std::chrono::milliseconds maxBackoff{600000};
    std::chrono::milliseconds requestTimeout{15000};
    // How long quitting waits for the last batch before it gives up on it
    // (it stays queued for the next launch).
    std::chrono::milliseconds quitGrace{2000};
    std::size_t batchSize = 100;
};

// The thread that talks to the collector, so that no frame ever waits on the
// network. It opens the session with "init" (which says whether the game may
// send, and the server's clock), then sends the queue in batches at once, every
// batch interval and when asked (the app pausing). A batch leaves the queue
// only on HTTP 200; a network error or a 5xx backs off, doubling; another 4xx
// drops the batch; 401 and 403 end sending until the next launch.
class CollectorWorker {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    enum class State { Starting, Sending, Disabled, Refused };

    CollectorWorker(AnalyticsSettings settings, nlohmann::json initBody, AnalyticsQueue& queue, Now now,
                    CollectorTiming timing = {});
    ~CollectorWorker();
    CollectorWorker(const CollectorWorker&) = delete;
    CollectorWorker& operator=(const CollectorWorker&) = delete;

    // Send what is queued as soon as the backoff allows.
    void flush();
    // One last try within the quit grace, then the thread ends. Waits at most the grace.
    void stop();

    State state() const { return state_; }
    // The server's clock minus the device's, known after init.
    std::int64_t serverOffsetSeconds() const { return offset_; }

private:
    enum class Verdict { Accepted, Retry, Refused, Rejected };
    using Clock = std::chrono::steady_clock;

    void run();
    void attempt();
    bool init();
    bool sendBatch();
    HttpResponse post(const char* route, const std::string& json);
    static Verdict judge(const HttpResponse& response);
    void backOff(const std::string& why);
    void refuse(long status);

    AnalyticsSettings settings_;
    nlohmann::json initBody_;
    AnalyticsQueue& queue_;
    Now now_;
    CollectorTiming timing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool flushRequested_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<State> state_{State::Starting};
    std::atomic<std::int64_t> offset_{0};

    // The thread's own.
    Clock::time_point nextBatch_{};
    Clock::time_point retryAfter_{};
    std::chrono::milliseconds backoff_{0};

    std::thread thread_; // last: it starts once everything above is in place
};
