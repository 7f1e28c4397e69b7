#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL_render.h>

#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws a DrawList with SDL's renderer on a logical screen of the given
// height. Consecutive quads with the same texture and clip go out as one
// SDL_RenderGeometry call.
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, int screenHeight);

    // Clears and draws the list into the current render target (no present).
    void render(const DrawList& list);
    TextureCache& textures() { return textures_; }
    TextRenderer& texts() { return texts_; }

private:
    void drawQuad(const DrawQuad& quad);
    void drawText(const DrawText& text);
    // False when the clip leaves nothing visible.
    bool useClip(const std::optional<Rect>& clip);
    void flush();

    SDL_Renderer* renderer_;
    float screenHeight_;
    TextureCache textures_;
    FontSet fonts_;
    TextRenderer texts_;
    std::uint64_t frame_ = 0;

    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    std::optional<Rect> clip_;
};

} // namespace engine
