#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The ad messages the SDK sends back, and the video request the game sends it.
// Parsing never throws: anything malformed is logged and read as nothing.
struct AdMessage {
    static constexpr std::string_view kFunction = "receivedAdMsg";

    enum MsgType : int { availability = 0, rewardResult = 1, playStatus = 2 };

    std::string function{kFunction};
    int msgType = availability;
    int adType = 2;
    // "hasAd", "reward" or "adPlayStatus" by msgType; 0 for other types.
    int value = 0;

    static AdMessage hasAd(int adType, bool ready) { return {std::string(kFunction), availability, adType, ready ? 1 : 0}; }
    static AdMessage reward(int adType, bool earned) { return {std::string(kFunction), rewardResult, adType, earned ? 1 : 0}; }
    static AdMessage finished(int adType) { return {std::string(kFunction), playStatus, adType, 0}; }

    // The name of the value field for a message type; empty for types without one.
    static std::string_view valueField(int msgType);

    // The text as the SDK sends it.
    std::string toJson() const;

    // A JSON object with a text "function": what every SDK message must be.
    static std::optional<nlohmann::json> parseEnvelope(std::string_view text);
    // An ad message from a parsed envelope: integer "msgType" and "adType", and
    // the integer value field its type has.
    static std::optional<AdMessage> fromJson(const nlohmann::json& object);
    static std::optional<AdMessage> parse(std::string_view text);

    bool operator==(const AdMessage&) const = default;
};

// A rewarded-video request, the argument of the SDK call "cc".
struct AdRequest {
    int adType = 2;
    int adPlace = 0;

    // {"adType":2,"adPlace":N}: keys in this order, no spaces.
    std::string toJson() const;
    static std::optional<AdRequest> parse(std::string_view text);
};

// An integer member that fits an int; nothing (logged, with `context`) when missing or of another type.
std::optional<int> readIntField(const nlohmann::json& object, std::string_view key, std::string_view context);
