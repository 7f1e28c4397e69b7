#pragma once
// Shared by the fuzz targets: inputs as text, and a silent log (a finding is
// a crash or a sanitizer report, not a line of output).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void silenceLog() {
    engine::Log::setSink([](engine::Log::Level, std::string_view) {});
}

// A fuzz target's own checks: a broken promise aborts like a sanitizer finding.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

} // namespace fuzz
