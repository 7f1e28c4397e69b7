#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL_render.h>

#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/TextLayout.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws DrawText commands: lays the runs out, shapes each span with its
// script's font, and keeps the finished block as a texture so a label that
// does not change is rendered once. Only the block's look is in the cache
// key: moving a label, or fading all of it, reuses the same texture.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontSet& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void draw(const DrawText& text, float screenHeight, std::uint64_t frame);
    void evict(std::uint64_t frame, std::uint64_t maxAge);
    std::size_t size() const { return blocks_.size(); }

private:
    struct Block {
        SDL_Texture* texture = nullptr; // null: nothing visible
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    Block render(const DrawText& text, float alpha);
    TTF_Font* fontFor(const TextSpan& span, const DrawText& text, FontFace cjkFace, int outline = 0);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<std::string, Block> blocks_;
};

} // namespace engine
