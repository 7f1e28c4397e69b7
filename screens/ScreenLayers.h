#pragma once

// The screen's drawing layers, back to front. The floor's world-space line
// panels, with their flying sale labels, draw beneath all of them.
namespace ScreenLayers {

inline constexpr int bars = 10;    // top bar, boost bar, event button, new-line banner
inline constexpr int coins = 20;   // reward coins on their way to the balance, over the bar they land on
inline constexpr int panels = 40;  // the panel manager's canvas
inline constexpr int hand = 50;    // the tutorial hand points at bars and panels alike
inline constexpr int dialogs = 60; // every modal dialog covers all of the above
inline constexpr int rating = 70;  // the rating prompt may open over another dialog

} // namespace ScreenLayers
