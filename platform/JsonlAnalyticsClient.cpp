#include "platform/JsonlAnalyticsClient.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/AppendFile.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedFile.h"
#include "platform/AnalyticsSettings.h"

namespace {

void warnOnShape(const char* which, const std::string& key, std::size_t digits) {
    if (!AnalyticsSettings::isHexKey(key, digits))
        engine::Log::warn(std::string("analytics: the ") + which + " key is not " + std::to_string(digits) + " hex digits");
}

std::string utcText(std::chrono::system_clock::time_point t) {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // Rounds down for times before 1970 too, so the milliseconds never turn negative: -1 gives
    // second -1 and 999 ms, where plain division would give second 0 and -1 ms.
    const std::time_t seconds = static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    const long ms = static_cast<long>(millis - static_cast<long long>(seconds) * 1000);
    // strftime has no milliseconds, so they are written over its terminator at offset n. The usual
    // 19 characters plus 5 such as ".250Z" fit the buffer easily.
    std::snprintf(text + n, sizeof text - n, ".%03ldZ", ms);
    return text;
}

} // namespace

// An empty clock is replaced by the system one, so now_ can be called without a check.
JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path dataDir, Now now)
    : dataDir_(std::move(dataDir)), now_(now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); })) {}

void JsonlAnalyticsClient::initialize(const std::string& gameKey, const std::string& secretKey) {
    // Only the shape is reported: the keys themselves stay out of every log.
    // A build without keys (the committed settings) is normal, not a fault.
    if (gameKey.empty() && secretKey.empty()) {
        if (!initialized_) engine::Log::info("analytics: no keys set; events stay on this device");
    } else {
        warnOnShape("game", gameKey, AnalyticsSettings::kGameKeyDigits);
        warnOnShape("secret", secretKey, AnalyticsSettings::kSecretKeyDigits);
    }
    // A repeated call checks the keys again but keeps its session, so one client raises the
    // counter only once.
    if (initialized_) return;
    session_ = nextSession();
    initialized_ = true;
    engine::Log::info("analytics: session " + std::to_string(session_) + ", events in " +
                      (dataDir_.empty() ? std::string("the log (no data directory)") : eventsFile().string()));
}

int JsonlAnalyticsClient::nextSession() {
    if (dataDir_.empty()) return 1;
    const std::filesystem::path file = dataDir_ / "analytics_session";
    int last = 0;
    std::string error;
    const auto text = engine::BoundedFile::read(file, engine::FileKind::Counter, error);
    if ((text && !(std::istringstream(*text) >> last)) || !error.empty()) {
        engine::Log::warn("analytics: damaged session counter in " + file.string() + (error.empty() ? "" : " (" + error + ")") +
                          "; counting from 1");
        last = 0;
    }
    const int session = std::max(last, 0) + 1;
    if (!engine::AtomicFile::write(file, std::to_string(session) + "\n", error))
        engine::Log::warn("analytics: could not keep the session counter (" + error + ")");
    return session;
}

void JsonlAnalyticsClient::addDesignEvent(const std::string& eventName) {
    if (!initialized_) {
        engine::Log::warn("analytics: not initialised; dropped " + eventName);
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = utcText(now_());
    line["session"] = session_;
    line["dimension01"] = dimension01_;
    line["event"] = eventName;
    // Names come from game code but may carry odd bytes; never let that throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (dataDir_.empty()) {
        engine::Log::debug("analytics: " + text);
        return;
    }
    std::string error;
    const bool written = engine::appendToFile(eventsFile(), text + "\n", error);
    if (!written && !writeFailed_) engine::Log::warn("analytics: could not write the event (" + error + ")");
    writeFailed_ = !written;
}
