#pragma once

// Physics layers of the floor. Items ride belt surfaces and bump into the
// line's guards, never into each other, so a full line cannot jam.
namespace FloorLayers {
inline constexpr int belt = 8;  // belt surfaces: their Mechanism gives the push
inline constexpr int guard = 0; // walls, roof and catch basket of a line
inline constexpr int item = 9;
// Sets the collision matrix (and the world's sweep setting) once per physics world.
void apply();
} // namespace FloorLayers
