#pragma once

namespace CommonWorkFlow {

// The screen's shape class, decided once at start.
enum class ScreenType : int {
    Screen_Standard = 0, // about 16:9
    Screen_Pad = 1,      // 17:10 and squarer
    Screen_2k = 2,       // 2:1 and taller
};

} // namespace CommonWorkFlow
