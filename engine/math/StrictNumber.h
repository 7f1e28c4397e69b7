#pragma once
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A finite number that is the whole text: "12", "0.5", "-3e2"; nothing for
// "12s", "", "nan" or "inf". Flags, script words and debug commands all read
// their numbers this way, so a typo is refused instead of half read.
inline std::optional<double> strictNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace engine
