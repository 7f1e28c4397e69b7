#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL_render.h>

#include "engine/render/Texture.h"

namespace engine {

// engine::Texture -> SDL_Texture, uploaded on first use and again whenever
// the texture's version changes. A greyscale copy is made on demand for
// quads drawn desaturated. Entries not drawn for a while are freed.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the texture cannot be uploaded (logged once per texture).
    SDL_Texture* get(const Texture& texture, bool grey, std::uint64_t frame);
    // Frees what has not been drawn in the last `maxAge` frames.
    void evict(std::uint64_t frame, std::uint64_t maxAge);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t version = 0;
        SDL_Texture* colour = nullptr;
        SDL_Texture* grey = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* upload(const Texture& texture, bool grey);
    std::vector<std::uint8_t> pixelsFor(const Texture& texture, bool grey) const;
    static void release(const Entry& entry);

    SDL_Renderer* renderer_;
    // SDL's software renderer samples geometry at u * (width - 1) rather than
    // u * width; one more column and row, copies of the last, put every
    // sample on the right texel.
    bool padLastTexel_ = false;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_set<std::uint64_t> reported_; // broken textures already logged
};

} // namespace engine
