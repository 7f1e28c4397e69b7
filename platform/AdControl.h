#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/AdControlSettings.h"

// What the test-mode fetch writes from its worker thread. The main thread
// only reads isShowBT; each field is written whole.
struct AdControlState {
    std::atomic<int> isBT{-1}; // server's answer: -1 none yet, 0 off, 1 on
    std::atomic<int> reqBTFailTimes{0};
    std::atomic<bool> isShowBT{false};
};

// This device as the ad-control server knows it; fixed before the timer starts.
struct AdControlIdentity {
    std::string deviceId;
    std::string packageName; // the application identifier
    std::string appName;     // the product name
    bool hasBTDir = false;   // the test-mode marker directory exists
};

struct AdControlTiming {
    std::chrono::milliseconds firstTick{2000};
    std::chrono::milliseconds period{5000};
    std::chrono::milliseconds timeout{10000}; // one request
};

// Asks the ad-control server, on a worker thread, whether this device runs in
// test mode: the first tick after `firstTick`, then one per `period`. Ticks
// never overlap: a tick whose slot passes while a request is in flight is
// skipped. Five empty answers, or any answer at all, end the fetch.
class AdControl {
public:
    static constexpr int kMaxEmptyAnswers = 5;
    static constexpr std::string_view kPath = "/ctrlInterface";
    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

    AdControl(AdControlSettings settings, AdControlIdentity identity, AdControlState& state, AdControlTiming timing = {});
    // Stops the timer, ends a request in flight and waits for the worker.
    ~AdControl();
    AdControl(const AdControl&) = delete;
    AdControl& operator=(const AdControl&) = delete;

    void start();
    void stop();
    // The timer has stopped (the fetch ended or was stopped).
    bool finished() const { return finished_.load(); }

    // --- the protocol, exposed for tests
    // MD5 of the UTF-8 text followed by the suffix, as 32 upper-case hex digits.
    static std::string signature(std::string_view text, std::string_view suffix);
    static nlohmann::ordered_json buildRequest(const AdControlIdentity& id, std::int64_t nowMillis, std::string_view suffix);
    // Two letters drawn from the first 51 of a-z A-Z, then the Base64 of the text.
    static std::string encodeBody(std::string_view json, std::mt19937& rng);
    // The answer without its first two characters, Base64-decoded, as a JSON value.
    static std::optional<nlohmann::json> decodeAnswer(std::string_view answer);
    static std::string base64Encode(std::string_view bytes);
    static std::optional<std::string> base64Decode(std::string_view text);
    // Reads a non-empty answer into the state; throws on a malformed "config".
    void judge(const std::string& answer);

private:
    void run();
    // One tick; false when the timer must stop.
    bool tick();

    const AdControlSettings settings_;
    const AdControlIdentity identity_;
    AdControlState& state_;
    const AdControlTiming timing_;
    std::mt19937 rng_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::thread worker_;
};
