/*
 * Builds the JSON events and the init body for one session. The constructor fixes the session id
 * and OS version, and annotated puts them into each event with the time passed in; user,
 * sessionEnd and design add what is special to their category. Nothing is stored or sent here, and
 * the building methods are const, so calls do not affect one another.
 */
#include "platform/CollectorEvents.h"

#include <cctype>
#include <cstdio>
#include <random>

#include <sys/utsname.h>

namespace {

// The device's maker and model mean something on a phone; a desktop build reports neither.
constexpr const char* kUnknown = "unknown";

} // namespace

CollectorEvents::CollectorEvents(std::string userId, int sessionNum, std::string build)
    : userId_(std::move(userId)), sessionNum_(sessionNum), build_(std::move(build)), sessionId_(newUuid()),
      osVersion_(osVersion()) {}

nlohmann::json CollectorEvents::annotated(const char* category, TimePoint now, const std::string& custom01) const {
    nlohmann::json e = {
        {"category", category},
        {"v", kApiVersion},
        {"user_id", userId_},
        {"client_ts", std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()},
        {"sdk_version", kSdkVersion},
        {"os_version", osVersion_},
        {"manufacturer", kUnknown},
        {"device", kUnknown},
        {"platform", kPlatform},
        {"session_id", sessionId_},
        {"session_num", sessionNum_},
        {"build", build_},
    };
    // Left out when empty, so an event without the dimension has no such member at all.
    if (!custom01.empty()) e["custom_01"] = custom01;
    return e;
}

nlohmann::json CollectorEvents::user(TimePoint now, const std::string& custom01) const {
    return annotated("user", now, custom01);
}

nlohmann::json CollectorEvents::sessionEnd(TimePoint now, const std::string& custom01, std::int64_t lengthSeconds) const {
    nlohmann::json e = annotated("session_end", now, custom01);
    e["length"] = lengthSeconds;
    return e;
}

nlohmann::json CollectorEvents::design(TimePoint now, const std::string& custom01, const std::string& eventId) const {
    nlohmann::json e = annotated("design", now, custom01);
    e["event_id"] = eventId;
    return e;
}

nlohmann::json CollectorEvents::initBody() const {
    return {{"platform", kPlatform}, {"os_version", osVersion_}, {"sdk_version", kSdkVersion}};
}

std::string CollectorEvents::newUuid() {
    std::random_device rd;
    unsigned char b[16];
    // Each draw is cut to its low 8 bits to fill one byte.
    for (unsigned char& byte : b) byte = static_cast<unsigned char>(rd());
    // The low four bits stay random and the high four become 4: 0xab turns into 0x4b.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4
    // The low six bits stay random and the top two become binary 10: 0xff turns into 0xbf, so this
    // group begins with 8, 9, a or b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the closing null make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string CollectorEvents::osVersion() {
    utsname name{};
    // If uname fails the release is empty, and the result ends up as "linux 0".
    std::string release = uname(&name) == 0 ? name.release : "";
    // "6.1.0-13-amd64" -> "6.1.0": the collector takes up to three numbers.
    std::string version;
    int dots = 0;
    for (char c : release) {
        if (std::isdigit(static_cast<unsigned char>(c))) version += c;
        else if (c == '.' && dots < 2 && !version.empty() && version.back() != '.') {
            version += c;
            ++dots;
        } else break;
    }
    // The scan can stop just behind a dot: "6.1.-rc" leaves "6.1.", which becomes "6.1".
    if (!version.empty() && version.back() == '.') version.pop_back();
    return std::string(kPlatform) + " " + (version.empty() ? "0" : version);
}
