#pragma once

namespace engine {
class Resources;
}

// The tutorial hand's template: a glove whose fingertip is the node's
// origin, with a ripple ring, drawn on a canvas of its own above the floor
// and the game screens' bars (dialogs cover it). Two animation states:
// "point" sweeps along a belt (a swipe), "point_1" taps. Its "tip" bubble
// carries the short line the guide writes beside the hand.
inline constexpr const char* kGuidePath = "Prefabs/UI/guide";
void registerGuidePrefab(engine::Resources& res);
