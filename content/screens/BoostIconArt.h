#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

// The icons of boosts and events, drawn by code: a coloured badge with a
// white sign (a bolt for speed, a gear for production, a gift, a double
// chevron for the super acceleration, a star for the statue, two coins for the
// standing doubled price, a circular arrow for a line's rebirth, a dot for
// anything else). Registered under the
// resource paths the game loads them by ("Icon/bouns_01", ...).
namespace BoostIconArt {

void registerIcons();
// A soft round glow, bright in the middle, for the super acceleration.
std::shared_ptr<engine::Sprite> glow(const std::string& name, int size);

} // namespace BoostIconArt
