/*
 * Fetches the test-mode verdict on a background thread and publishes it through a shared state
 * object. start() launches run(), which wakes on a fixed schedule and calls tick(); tick() signs
 * and posts one request and hands a non-empty answer to judge(), which checks it and writes the
 * verdict. Both directions share one wire form, two leading characters followed by Base64 of a
 * JSON text. The mutex guards only the stop flag; what else the threads share is atomic. Once
 * stopped, an object can't be started again.
 */
#include "platform/AdControl.h"

#include <algorithm>
#include <cctype>

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "platform/Digest.h"
#include "platform/HttpClient.h"
#include "platform/WorkerThreads.h"

using engine::Log;

namespace {

// The last letter is never drawn: only the first 51 count.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kDrawnLetters = 51;

// Sizes are compared first, so std::equal can't read past b. The unsigned char parameters matter
// because std::tolower is undefined for negative values.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// The state is held by reference and written by the worker, so it must outlive this object.
AdControl::AdControl(AdControlSettings settings, AdControlIdentity identity, AdControlState& state, AdControlTiming timing)
    : settings_(std::move(settings)), identity_(std::move(identity)), state_(state), timing_(timing),
      rng_(std::random_device{}()) {}

AdControl::~AdControl() { stop(); }

void AdControl::start() {
    if (worker_.joinable() || finished_) return;
    if (!kWorkerThreads && !settings_.host.empty()) Log::warn("AdControl: the browser build has no worker thread for it");
    if (!kWorkerThreads || !settings_.fetchUsable()) {
        // Without a usable server the fetch ends as if every attempt went unanswered.
        Log::info("AdControl: no ad-control server configured; test mode stays off");
        state_.reqBTFailTimes = kMaxEmptyAnswers;
        finished_ = true;
        return;
    }
    worker_ = std::thread([this] { run(); });
}

void AdControl::stop() {
    {
        // run() tests the flag under the same mutex. Without the lock, the notification could fall
        // between its test and its sleep, and the join would wait for the next slot.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A worker inside a request isn't waiting on wake_; this flag, passed to the HTTP client, is
    // what ends the request early.
    cancel_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    finished_ = true;
}

void AdControl::run() {
    using Clock = std::chrono::steady_clock;
    // A period of zero or less would keep the slot-skipping loop below from ever passing the
    // current time.
    const auto period = std::max(timing_.period, std::chrono::milliseconds(1));
    // Slots are counted from the planned time, not from the end of a request. By default they fall
    // at 2000, 7000 and 12000 ms, so a request lasting from 2000 to 8500 moves next to 12000.
    auto next = Clock::now() + timing_.firstTick;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stopping_; })) {
        // Released during the request, so that stop() can take the mutex and raise its flags
        // meanwhile.
        lock.unlock();
        const bool more = tick();
        lock.lock();
        if (!more) break;
        // Slots that passed while the request was in flight are skipped, never stacked.
        for (const auto now = Clock::now(); next <= now;) next += period;
    }
    finished_ = true;
}

bool AdControl::tick() {
    if (state_.reqBTFailTimes > kMaxEmptyAnswers - 1 || state_.isBT != -1) return false;
    std::string answer;
    try {
        const std::string json = buildRequest(identity_, nowMillis(), settings_.signSuffix).dump();
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = settings_.controlUrl();
        request.body = encodeBody(json, rng_);
        request.contentType = kContentType;
        request.timeout = timing_.timeout;
        request.tls = {settings_.extraCaFile, settings_.pinnedSerial};
        const HttpResponse response = HttpClient::send(request, &cancel_);
        // Returns before the failure count, so a stop isn't recorded as an empty answer.
        if (response.outcome == HttpResponse::Outcome::Cancelled) return false;
        if (response.outcome == HttpResponse::Outcome::NetworkError)
            Log::warn("AdControl: no answer from the ad-control server: " + response.error);
        else if (!response.ok())
            Log::warn("AdControl: the ad-control server answered with HTTP status " + std::to_string(response.status));
        else
            answer = response.body;
    } catch (const std::exception& e) {
        Log::error(std::string("AdControl: request failed: ") + e.what());
    }
    // A network error, a bad HTTP status, an exception and an empty body all arrive here alike.
    // The fifth failure still returns true; the following tick sees the full count and ends the
    // timer.
    if (answer.empty()) {
        const int failures = ++state_.reqBTFailTimes;
        Log::info("AdControl: empty answer " + std::to_string(failures) + " of " + std::to_string(kMaxEmptyAnswers));
        return true;
    }
    try {
        judge(answer);
    } catch (const std::exception& e) {
        Log::error(std::string("AdControl: cannot read the answer: ") + e.what());
    }
    return false;
}

void AdControl::judge(const std::string& answer) {
    const auto decoded = decodeAnswer(answer);
    const nlohmann::json* result = decoded && decoded->is_object() && decoded->contains("result") ? &(*decoded)["result"] : nullptr;
    if (!result || !result->is_number_integer() || engine::JsonInput::integer<std::int64_t>(*result) != 1) {
        Log::info("AdControl: the server refused or the answer does not decode; test mode off");
        // isBT is left as it was; only a decoded config that passes the reads below changes it.
        state_.isShowBT = false;
        return;
    }
    const auto& config = decoded->at("config");
    const auto deviceId = config.at("deviceId").get<std::string>();
    const auto packageName = config.at("packageName").get<std::string>();
    const auto timestamp = engine::JsonInput::integer<std::int64_t>(config.at("timestamp"));
    const auto isBTValue = engine::JsonInput::integer<int>(config.at("isBT"));
    // Each read that can throw comes before the first write to state_, so a malformed config
    // leaves the earlier values in place.
    if (!timestamp || !isBTValue) throw std::runtime_error("\"timestamp\" or \"isBT\" is not an integer in range");
    const int isBT = *isBTValue;
    const auto sign = config.at("sign").get<std::string>();
    // The signed text ends with the verdict, for example
    // "device-1_com.example.app_1700000000000_1" plus the suffix, so a changed isBT no longer
    // matches its signature.
    const auto expected = signature(deviceId + "_" + packageName + "_" + std::to_string(*timestamp) + "_" + std::to_string(isBT),
                                    settings_.signSuffix);
    if (equalsIgnoreCase(deviceId, identity_.deviceId) && equalsIgnoreCase(packageName, identity_.packageName) &&
        equalsIgnoreCase(sign, expected)) {
        state_.isBT = isBT;
        // A confirmed 1 without the marker directory leaves isBT at 1 but isShowBT false.
        state_.isShowBT = identity_.hasBTDir && isBT == 1;
        Log::info(std::string("AdControl: answer confirmed; test mode ") + (state_.isShowBT ? "on" : "off"));
    } else {
        state_.isBT = 0;
        Log::warn("AdControl: the answer is not for this device, package or key; test mode off");
    }
}

std::string AdControl::signature(std::string_view text, std::string_view suffix) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The high half of each byte comes first: 0xA7 gives "A7".
    for (const std::uint8_t byte : Digest::md5(std::string(text) + std::string(suffix))) {
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

// The ordered type keeps the members in insertion order, where plain json would sort them by key.
// The timestamp is sent as a string, the same text that is signed.
nlohmann::ordered_json AdControl::buildRequest(const AdControlIdentity& id, std::int64_t millis, std::string_view suffix) {
    const std::string timestamp = std::to_string(millis);
    nlohmann::ordered_json j;
    j["deviceId"] = id.deviceId;
    j["packageName"] = id.packageName;
    j["timestamp"] = timestamp;
    j["appName"] = id.appName;
    j["sign"] = signature(id.deviceId + "_" + id.packageName + "_" + id.appName + "_" + timestamp, suffix);
    return j;
}

std::string AdControl::encodeBody(std::string_view json, std::mt19937& rng) {
    // Both bounds are inclusive, so the index runs from 0 to 50.
    std::uniform_int_distribution<int> letter(0, kDrawnLetters - 1);
    std::string body;
    body += kLetters[letter(rng)];
    body += kLetters[letter(rng)];
    return body + base64Encode(json);
}

std::optional<nlohmann::json> AdControl::decodeAnswer(std::string_view answer) {
    // With nothing after the two-character prefix there is no payload, and substr(2) would throw
    // on a shorter text. judge() treats the empty result as a refusal.
    if (answer.size() <= 2) return std::nullopt;
    const auto bytes = base64Decode(answer.substr(2));
    if (!bytes) return std::nullopt;
    std::string error;
    auto j = engine::JsonInput::parse(*bytes, error);
    if (!j) Log::warn("AdControl: the answer is " + error);
    return j;
}

std::string AdControl::base64Encode(std::string_view bytes) { return Digest::base64Encode(bytes); }

std::optional<std::string> AdControl::base64Decode(std::string_view text) { return Digest::base64Decode(text); }
