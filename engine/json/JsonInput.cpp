/*
 * Guards the program against JSON it did not write. Text passes a cheap bracket count before the
 * real parser builds anything, and numbers taken from the result go through range checks before
 * they are narrowed. Failures come back as empty optionals, not exceptions.
 */
#include "engine/json/JsonInput.h"

#include <cmath>

namespace engine {

// One pass without allocation. Brackets inside strings are skipped, and a backslash shields the
// next character, so an escaped quote does not end the string. "[{}, []]" gives 2. With limit 32
// the scan stops at the 33rd open level and returns 33, enough for parse to refuse.
int JsonInput::nesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonInput::parse(std::string_view text, std::string& error, int maxDepth) {
    // Counted before parsing, so a hostile document costs no memory either.
    if (nesting(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return doc;
}

std::optional<std::int64_t> JsonInput::integer(const nlohmann::json& value, std::int64_t lo, std::int64_t hi) {
    // Must come before the signed test: is_number_integer is also true for unsigned values, and
    // reading one above the int64 maximum as signed would wrap.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // A negative hi is ruled out first, because cast to unsigned it would become a huge bound
        // that lets everything through.
        if (hi < 0 || v > static_cast<std::uint64_t>(hi)) return std::nullopt;
        return static_cast<std::int64_t>(v) >= lo ? std::optional(static_cast<std::int64_t>(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= lo && v <= hi ? std::optional(v) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Compared as doubles before converting: 2^63 itself is already out of range.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d >= -static_cast<double>(std::numeric_limits<std::int64_t>::min()))
            return std::nullopt;
        const auto v = static_cast<std::int64_t>(d);
        // Checked again as integers, since lo can be rounded when turned into a double, and hi has
        // not been tested yet.
        return v >= lo && v <= hi ? std::optional(v) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> JsonInput::finiteFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // The range test comes before the cast: 1e39 is a fine double but exceeds the float maximum of
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

} // namespace engine
