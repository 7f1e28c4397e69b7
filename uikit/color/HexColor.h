#pragma once
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace CommonWorkFlow {

// Colours as eight hex digits, red, green, blue, alpha ("FFE7C6FF").
class HexColor {
public:
    // Upper-case digits; channels are rounded to the nearest byte, ties to even.
    static std::string ColorToHex(engine::Color color);
    // Either case is read. Text shorter than eight digits or with other
    // characters is logged and gives opaque white.
    static engine::Color HexToColor(std::string_view hex);
    // Exactly eight characters of 0-9 and upper-case A-F.
    static bool IsHexColor(std::string_view strInput);
};

} // namespace CommonWorkFlow
