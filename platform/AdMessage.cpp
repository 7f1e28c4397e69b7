/*
 * Converts ad messages and video requests to and from JSON text. AdMessage::parse() first checks
 * the envelope, then fromJson() reads the integers through readIntField(), which
 * AdRequest::parse() uses too. valueField() names the one field that depends on the message type,
 * and both writing and reading go through it, so the two directions agree.
 */
#include "platform/AdMessage.h"

#include "engine/json/JsonInput.h"

#include "engine/log/Log.h"

std::optional<int> readIntField(const nlohmann::json& object, std::string_view key, std::string_view context) {
    const auto it = object.find(key);
    if (it == object.end()) {
        engine::Log::warn(std::string(context) + ": missing \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    // Booleans and fractions are not integers here, and neither is a number an int cannot hold.
    const auto value = it->is_number_integer() ? engine::JsonInput::integer<int>(*it) : std::nullopt;
    if (!value)
        engine::Log::warn(std::string(context) + ": \"" + std::string(key) + "\" is not an int: " + engine::Log::quote(it->dump()));
    return value;
}

std::string_view AdMessage::valueField(int msgType) {
    switch (msgType) {
    case availability: return "hasAd";
    case rewardResult: return "reward";
    case playStatus: return "adPlayStatus";
    // The empty name tells callers that the type carries no value, so an unknown type is still
    // written and read.
    default: return {};
    }
}

std::string AdMessage::toJson() const {
    nlohmann::ordered_json j;
    j["function"] = function;
    j["msgType"] = msgType;
    j["adType"] = adType;
    // Keys keep the order in which they were added, for example
    // {"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":1}.
    if (const std::string_view field = valueField(msgType); !field.empty()) j[std::string(field)] = value;
    return j.dump();
}

std::optional<nlohmann::json> AdMessage::parseEnvelope(std::string_view text) {
    std::string error;
    auto j = engine::JsonInput::parse(text, error);
    if (!j || !j->is_object()) {
        // The parser's error text applies only when parsing failed; valid JSON such as an array is
        // reported as another value.
        engine::Log::warn("sdk message: not a JSON object (" + (j ? std::string("another value") : error) + "): " +
                          engine::Log::quote(text));
        return std::nullopt;
    }
    const auto function = j->find("function");
    if (function == j->end() || !function->is_string()) {
        engine::Log::warn("sdk message: no text \"function\": " + engine::Log::quote(text));
        return std::nullopt;
    }
    return j;
}

std::optional<AdMessage> AdMessage::fromJson(const nlohmann::json& object) {
    constexpr std::string_view context = "ad message";
    const auto function = object.find("function");
    // Checked again because callers can pass an object that did not come through parseEnvelope().
    if (function == object.end() || !function->is_string()) {
        engine::Log::warn("ad message: no text \"function\"");
        return std::nullopt;
    }
    // Both fields are read before either is tested, so one bad message logs every fault in them.
    const auto msgType = readIntField(object, "msgType", context);
    const auto adType = readIntField(object, "adType", context);
    if (!msgType || !adType) return std::nullopt;
    AdMessage m{function->get<std::string>(), *msgType, *adType, 0};
    if (const std::string_view field = valueField(*msgType); !field.empty()) {
        const auto value = readIntField(object, field, context);
        // A type that has a value field is refused without it, while other types pass with a value
        // of 0.
        if (!value) return std::nullopt;
        m.value = *value;
    }
    return m;
}

std::optional<AdMessage> AdMessage::parse(std::string_view text) {
    const auto envelope = parseEnvelope(text);
    return envelope ? fromJson(*envelope) : std::nullopt;
}

std::string AdRequest::toJson() const {
    // Two integers need no escaping, so the text is joined by hand: type 2 and place 5 give
    // {"adType":2,"adPlace":5}.
    return "{\"adType\":" + std::to_string(adType) + ",\"adPlace\":" + std::to_string(adPlace) + "}";
}

std::optional<AdRequest> AdRequest::parse(std::string_view text) {
    std::string error;
    const auto j = engine::JsonInput::parse(text, error);
    if (!j || !j->is_object()) {
        engine::Log::warn("ad request: not a JSON object: " + engine::Log::quote(text));
        return std::nullopt;
    }
    const auto adType = readIntField(*j, "adType", "ad request");
    const auto adPlace = readIntField(*j, "adPlace", "ad request");
    if (!adType || !adPlace) return std::nullopt;
    return AdRequest{*adType, *adPlace};
}
