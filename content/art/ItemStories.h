#pragma once
#include <array>

// What each production line makes: its raw item turns into its product, a
// small story a player reads at a glance. Emoji, drawn from the colour font.
struct ItemStory {
    const char* raw;
    const char* product;
    const char* story;
};

namespace ItemStories {

inline constexpr int kLines = 45;
// Index 0 is line 1.
extern const std::array<ItemStory, kLines> lines;
// The five boosts' items ("buff1" … "buff5") and the mystery gift.
inline constexpr int kEventItems = 5;
extern const std::array<const char*, kEventItems> eventItems;
inline constexpr const char* gift = "\U0001F381";

} // namespace ItemStories
