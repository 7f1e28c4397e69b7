#pragma once
#include <vector>

#include <SDL_render.h>

#include "engine/render/DrawList.h"

namespace engine {

// Turns a DrawQuad into triangles for SDL_RenderGeometry, in SDL's top-left
// pixel coordinates on a screen `screenHeight` pixels tall.
//
// The quad is worked on in its own unit square (s right, t up). Fills cut
// that square (a strip, or a fan around the centre for Radial360); texture
// repeat cuts it again wherever u or v crosses a whole number, so each piece
// samples a single copy of the texture with coordinates inside 0..1.
//
// uvMin is the texture position shown at the quad's top-left and uvMax the
// one at its bottom-right (texture origin top-left), so the default 0..1
// shows the texture upright.
class QuadGeometry {
public:
    // Appends the triangles (three vertices each) to `out`.
    static void append(const DrawQuad& quad, float screenHeight, std::vector<SDL_Vertex>& out);
    static SDL_Color toSdl(Color c);
    static Color greyed(Color c);
};

} // namespace engine
