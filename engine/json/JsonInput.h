#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reading JSON that comes from outside the program (files, the SDK, servers).
// Writing a value out and copying it recurse once per nesting level, so a
// deep enough document would overflow the stack: nothing deeper than
// kMaxDepth is accepted. Numbers are converted only when they fit, since an
// out-of-range float to integer conversion is undefined.
class JsonInput {
public:
    static constexpr int kMaxDepth = 32;

    // The document, or nothing with `error` saying why ("not JSON", too deep).
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth);
    // How deep arrays and objects nest in a JSON text; exact for valid JSON.
    // Stops counting once past `limit`.
    static int nesting(std::string_view text, int limit);

    // An integer in [lo, hi]. Integral floats count (servers write 1.0 for 1);
    // fractions, booleans, strings and values out of range do not.
    static std::optional<std::int64_t> integer(const nlohmann::json& value, std::int64_t lo, std::int64_t hi);
    template <class Int>
    static std::optional<Int> integer(const nlohmann::json& value) {
        const auto v = integer(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
        return v ? std::optional<Int>(static_cast<Int>(*v)) : std::nullopt;
    }
    // A finite number a float can hold.
    static std::optional<float> finiteFloat(const nlohmann::json& value);
};

} // namespace engine
