#pragma once
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// Colours and the enabled/greyed look the line panels share.
namespace PanelLook {
constexpr engine::Color byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
inline constexpr engine::Color kGreyText = byte(75, 75, 75);
inline constexpr engine::Color kAffordable = byte(76, 123, 59);
inline constexpr engine::Color kAdsText = byte(198, 133, 37);
inline constexpr engine::Color kUnlockGreyText = byte(71, 78, 80);

// Greyed or normal; a missing image is skipped.
void setGrey(engine::Image* image, bool grey);
// Button interactable, its "Text" coloured and its "icon" greyed to match.
void setLive(engine::Button* button, bool live, engine::Color on, engine::Color off);
} // namespace PanelLook
