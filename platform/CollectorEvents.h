#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The events of one launch as the collector wants them: each carries the
// same annotations (who, which session, which build and device) and its own
// category and time. `client_ts` is the device's clock in seconds; the sender
// corrects it with the server's clock before it goes out.
class CollectorEvents {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // `userId`: the device id; `sessionNum`: counts launches on this device.
    CollectorEvents(std::string userId, int sessionNum, std::string build);

    nlohmann::json user(TimePoint now, const std::string& custom01) const;
    nlohmann::json sessionEnd(TimePoint now, const std::string& custom01, std::int64_t lengthSeconds) const;
    nlohmann::json design(TimePoint now, const std::string& custom01, const std::string& eventId) const;
    // The body of the init request.
    nlohmann::json initBody() const;

    const std::string& sessionId() const { return sessionId_; }

    static constexpr int kApiVersion = 2;
    static constexpr const char* kSdkVersion = "rest api v2";
    static constexpr const char* kPlatform = "linux";
    // A random (version 4) UUID in lower case.
    static std::string newUuid();
    // "linux 6.1.0": the kernel release, as far as it is numbers.
    static std::string osVersion();

private:
    nlohmann::json annotated(const char* category, TimePoint now, const std::string& custom01) const;

    std::string userId_;
    int sessionNum_;
    std::string build_;
    std::string sessionId_;
    std::string osVersion_;
};
