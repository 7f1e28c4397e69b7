#pragma once

namespace engine {
class Resources;
}

// The floor's templates, drawn by code and from colour emoji: the production
// line ("Prefabs/Floor/engine"), the items of every line ("Prefabs/emoji/emoji<n>_1"
// and "_2" for lines 1-45, "buff1".."buff5", "buff_gift"), the flying label
// ("Prefabs/UI/flyGold"), the make-animations ("Prefabs/Animation/makeMachine_1"
// .. "_4"), the full-line marker ("Prefabs/Animation/game_04") and the touch
// effect ("Prefabs/Floor/touchEffect").
void registerFloorPrefabs(engine::Resources& resources);

// Where the line template puts things, in the line's own units.
namespace FloorGeometry {
inline constexpr float gapH = 2.4f;       // between two lines
inline constexpr float convertX = -0.2f;  // raw items become products here
inline constexpr float handOverX = 1.22f; // first belt ends, second belt starts
inline constexpr float sellX = 3.07f;
inline constexpr float slope = 0.44f;     // the second belt rises 0.44 per unit of x
} // namespace FloorGeometry
