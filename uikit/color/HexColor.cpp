/*
 * Translates colours to and from hex text, two digits per channel. ColorToHex rounds and saturates
 * through toByte; HexToColor checks and reads each pair through parseByte and falls back to white
 * at the first bad one.
 */
#include "uikit/color/HexColor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace CommonWorkFlow {

namespace {

int toByte(float channel) {
    // nearbyint rounds half to even in the default rounding mode; out-of-range channels saturate.
    return static_cast<int>(std::clamp(std::nearbyint(channel * 255.0f), 0.0f, 255.0f));
}

bool parseByte(std::string_view digits, int& out) {
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, out, 16);
    // Both digits must be consumed: "1G" parses as 1 but stops early, so it is refused.
    return ec == std::errc{} && ptr == end;
}

} // namespace

std::string HexColor::ColorToHex(engine::Color color) {
    // Eight digits plus the terminating zero; toByte's 0..255 range keeps each channel to two
    // digits.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", toByte(color.r), toByte(color.g), toByte(color.b),
                  toByte(color.a));
    return text;
}

engine::Color HexColor::HexToColor(std::string_view hex) {
    int bytes[4];
    // Characters after the eighth are ignored. The length test also guards the indexing in the
    // loop.
    bool ok = hex.size() >= 8;
    for (int i = 0; ok && i < 4; ++i) {
        // from_chars would take a sign; a colour digit pair never has one.
        ok = hex[2 * i] != '-' && hex[2 * i] != '+' && parseByte(hex.substr(2 * i, 2), bytes[i]);
    }
    if (!ok) {
        engine::Log::warn(std::string("HexColor: not a colour: \"").append(hex).append("\", using white"));
        return engine::Color::white();
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

// Stricter than HexToColor: "ffe7c6ff" converts there but is refused here.
bool HexColor::IsHexColor(std::string_view strInput) {
    return strInput.size() == 8 && std::all_of(strInput.begin(), strInput.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

} // namespace CommonWorkFlow
