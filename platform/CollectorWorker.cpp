/*
 * Sends queued events from a background thread. run sleeps until an attempt is due, and attempt
 * opens the session if needed, then sends batches until the queue is empty or one fails. judge
 * reduces each response to a verdict, which decides whether events are removed, kept for a retry
 * or kept for the next launch. mutex_ guards the flush, stopping and finished flags and is
 * released during network work.
 */
#include "platform/CollectorWorker.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "platform/CollectorRequest.h"
#include "platform/HttpClient.h"

using engine::Log;

namespace {

std::string describe(const HttpResponse& r) {
    return r.outcome == HttpResponse::Outcome::Done ? "HTTP " + std::to_string(r.status) : r.error;
}

std::int64_t seconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A queued event as it goes out: its device time moved onto the server's clock.
bool corrected(const std::string& body, std::int64_t offset, nlohmann::json& out) {
    // Parsing without exceptions gives a non-object for broken text, so the next test catches it.
    // With an offset of -5 a client_ts of 1000 goes out as 995.
    out = nlohmann::json::parse(body, nullptr, false);
    if (!out.is_object()) return false;
    const auto ts = out.find("client_ts");
    if (ts == out.end() || !ts->is_number_integer()) return false;
    *ts = ts->get<std::int64_t>() + offset;
    return true;
}

} // namespace

CollectorWorker::CollectorWorker(AnalyticsSettings settings, nlohmann::json initBody, AnalyticsQueue& queue, Now now,
                                 CollectorTiming timing)
    : settings_(std::move(settings)), initBody_(std::move(initBody)), queue_(queue), now_(std::move(now)),
      timing_(timing), thread_([this] { run(); }) {}

// The thread uses this object and the queue it refers to, so it must be joined before either goes
// away.
CollectorWorker::~CollectorWorker() { stop(); }

void CollectorWorker::flush() {
    {
        std::lock_guard lock(mutex_);
        flushRequested_ = true;
    }
    wake_.notify_all();
}

void CollectorWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        // Makes a second stop harmless, as when the destructor follows an explicit one: the thread
        // is already joined.
        if (!thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    {
        std::unique_lock lock(mutex_);
        // The predicate also covers a thread that finished before this wait began.
        wake_.wait_for(lock, timing_.quitGrace, [this] { return finished_; });
    }
    // Set only after the grace, to cut short a request still under way. The mutex must be free for
    // the join, because run takes it again after each attempt.
    cancel_ = true;
    thread_.join();
}

void CollectorWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Neither state is ever left again, so the thread sleeps until stop instead of waking at
        // each interval.
        if (state_ == State::Disabled || state_ == State::Refused) {
            wake_.wait(lock, [this] { return stopping_; });
            break;
        }
        // A flush replaces the batch time with the clock's epoch but cannot shorten a backoff:
        // with a retry 5 s away it still waits 5 s. Both times start at the epoch, so the first
        // attempt is immediate.
        const auto due = std::max(flushRequested_ ? Clock::time_point{} : nextBatch_, retryAfter_);
        if (Clock::now() < due) {
            // A flush, a stop or a stray wakeup can end this early, so the loop works out the due
            // time again.
            wake_.wait_until(lock, due);
            continue;
        }
        // Cleared before the attempt, so a flush that arrives during it is kept and causes
        // another.
        flushRequested_ = false;
        lock.unlock();
        attempt();
        lock.lock();
    }
    // Quitting: the last events get one try, unless the collector asked us to wait.
    if ((state_ == State::Starting || state_ == State::Sending) && Clock::now() >= retryAfter_) {
        lock.unlock();
        attempt();
        lock.lock();
    }
    finished_ = true;
    wake_.notify_all();
}

void CollectorWorker::attempt() {
    // Set first, so the interval runs from the start of the attempt and holds on every way out.
    nextBatch_ = Clock::now() + timing_.batchInterval;
    try {
        if (state_ == State::Starting && !init()) return;
        while (state_ == State::Sending && !cancel_ && sendBatch()) {
        }
    } catch (const std::exception& e) {
        // An exception leaving the thread function would end the process, so one from building a
        // request, for instance, is treated as a failed try.
        backOff(e.what());
    }
}

HttpResponse CollectorWorker::post(const char* route, const std::string& json) {
    return HttpClient::send(CollectorRequest::make(settings_, route, json, timing_.requestTimeout), &cancel_);
}

CollectorWorker::Verdict CollectorWorker::judge(const HttpResponse& r) {
    if (r.outcome != HttpResponse::Outcome::Done) return Verdict::Retry;
    if (r.status == 200) return Verdict::Accepted;
    // Must come before the general 4xx test, which would drop the events over keys that were
    // refused.
    if (r.status == 401 || r.status == 403) return Verdict::Refused;
    if (r.status >= 400 && r.status < 500) return Verdict::Rejected;
    return Verdict::Retry; // 5xx, and anything else we cannot read as a verdict on the events
}

bool CollectorWorker::init() {
    const HttpResponse r = post("init", initBody_.dump());
    switch (judge(r)) {
    case Verdict::Retry: backOff("init: " + describe(r)); return false;
    case Verdict::Refused: refuse(r.status); return false;
    case Verdict::Rejected:
        Log::error("analytics: the collector turned the session down (" + describe(r) + "); nothing is sent this session");
        state_ = State::Disabled;
        return false;
    case Verdict::Accepted: break;
    }
    const auto answer = nlohmann::json::parse(r.body, nullptr, false);
    const auto enabled = answer.is_object() ? answer.find("enabled") : answer.end();
    const auto serverTs = answer.is_object() ? answer.find("server_ts") : answer.end();
    if (!answer.is_object() || enabled == answer.end() || !enabled->is_boolean() || serverTs == answer.end() ||
        !serverTs->is_number_integer()) {
        // The state stays Starting, so init is tried again after the backoff.
        backOff("init: an answer without \"enabled\" and \"server_ts\"");
        return false;
    }
    if (!enabled->get<bool>()) {
        Log::info("analytics: the collector has this game disabled; nothing is sent this session");
        state_ = State::Disabled;
        return false;
    }
    // A server at 1000 and a device at 1010 give -10, which is added to each event's time.
    offset_ = serverTs->get<std::int64_t>() - seconds(now_());
    // Ends the run of failures: the next one starts again from the first backoff.
    backoff_ = {};
    state_ = State::Sending;
    Log::info("analytics: collector session open (server clock " + std::to_string(offset_.load()) + " s from ours)");
    return true;
}

bool CollectorWorker::sendBatch() {
    const std::vector<AnalyticsQueue::Entry> entries = queue_.oldest(timing_.batchSize);
    if (entries.empty()) return false;
    std::vector<AnalyticsQueue::Entry> sent;
    std::vector<AnalyticsQueue::Entry> damaged;
    nlohmann::json batch = nlohmann::json::array();
    for (const auto& entry : entries) {
        nlohmann::json event;
        // The correction is made on a parsed copy; the queued text keeps the device's time, so a
        // retried event is not shifted twice.
        if (corrected(entry.body, offset_, event)) {
            batch.push_back(std::move(event));
            sent.push_back(entry);
        } else {
            damaged.push_back(entry);
        }
    }
    if (!damaged.empty()) {
        Log::warn("analytics: " + std::to_string(damaged.size()) + " damaged queued events dropped");
        // Removed before sending, whatever the outcome: left in, they would come back among the
        // oldest entries each time and take up room in the batch.
        queue_.remove(damaged);
    }
    // The whole batch was damaged and is gone; true lets attempt go on to the next one.
    if (sent.empty()) return true;
    const HttpResponse r = post("events", batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    switch (judge(r)) {
    case Verdict::Accepted:
        queue_.remove(sent);
        backoff_ = {};
        return true;
    case Verdict::Retry: backOff(std::to_string(sent.size()) + " events: " + describe(r)); return false;
    case Verdict::Refused: refuse(r.status); return false;
    case Verdict::Rejected:
        Log::warn("analytics: the collector rejected " + std::to_string(sent.size()) + " events (" + describe(r) +
                  "); dropped");
        queue_.remove(sent);
        // True although the batch failed: it is out of the queue, so those behind it can follow.
        return true;
    }
    return false;
}

void CollectorWorker::backOff(const std::string& why) {
    // With the default timing the waits are 5, 10, 20, 40, 80, 160 and 320 s, then 600 s from the
    // eighth failure in a row, where doubling would give 640.
    backoff_ = backoff_.count() == 0 ? timing_.firstBackoff : std::min(backoff_ * 2, timing_.maxBackoff);
    retryAfter_ = Clock::now() + backoff_;
    if (cancel_) return; // quitting: the events simply wait for the next launch
    Log::warn("analytics: the collector is out of reach (" + why + "); next try in " +
              std::to_string(backoff_.count()) + " ms");
}

void CollectorWorker::refuse(long status) {
    // Nothing is removed here, so the events stay queued; the new state ends the batch loop and
    // puts run to sleep.
    state_ = State::Refused;
    Log::error("analytics: the collector refused our keys (HTTP " + std::to_string(status) +
               "); nothing more is sent until the next launch");
}
