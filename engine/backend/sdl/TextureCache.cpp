/*
 * Uploads engine textures to SDL on demand and keeps them by texture id. get finds the entry,
 * empties it when the version has changed, and has upload fill the colour or grey slot that was
 * asked for. upload checks the pixel data and passes it on directly or through the copy that
 * pixelsFor builds. evict frees entries by the frame number get last stored.
 */
#include "engine/backend/sdl/TextureCache.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    padLastTexel_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_) release(entry);
}

SDL_Texture* TextureCache::get(const Texture& texture, bool grey, std::uint64_t frame) {
    auto [it, added] = entries_.try_emplace(texture.id);
    Entry& e = it->second;
    if (!added && e.version != texture.version) {
        release(e);
        // release leaves the pointers in place, so this reset is needed: the slot would otherwise
        // hand out a destroyed texture.
        e = {};
    }
    e.version = texture.version;
    e.lastUsed = frame;
    SDL_Texture*& slot = grey ? e.grey : e.colour;
    // A failed upload leaves the slot null, so the next get tries again.
    if (!slot) slot = upload(texture, grey);
    return slot;
}

void TextureCache::evict(std::uint64_t frame, std::uint64_t maxAge) {
    std::erase_if(entries_, [&](auto& item) {
        if (item.second.lastUsed + maxAge >= frame) return false;
        release(item.second);
        return true;
    });
}

SDL_Texture* TextureCache::upload(const Texture& texture, bool grey) {
    auto fail = [&](const std::string& why) -> SDL_Texture* {
        if (reported_.insert(texture.id).second)
            Log::warn("texture '" + texture.name + "' is not drawn: " + why);
        return nullptr;
    };
    texture.ensurePixels();
    // Clamping to zero keeps a negative size from turning into a huge unsigned number.
    std::size_t expected = static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != expected)
        return fail("size " + std::to_string(texture.width) + "x" + std::to_string(texture.height) + " does not match " +
                    std::to_string(texture.rgba.size()) + " bytes");

    const int pad = padLastTexel_ ? 1 : 0;
    const int width = texture.width + pad, height = texture.height + pad;
    // ARGB is the window surface's own order: the software renderer would
    // otherwise convert the whole texture for every triangle it draws. Other
    // renderers take the pixels as they are, without a copy.
    const Uint32 format = padLastTexel_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<std::uint8_t> copy;
    // copy stays empty only for an unpadded colour upload in RGBA32, and then the texture's own
    // pixels are used.
    if (grey || pad || format != SDL_PIXELFORMAT_RGBA32) copy = pixelsFor(texture, grey);
    // The conversion works in place, since both formats take four bytes per pixel; if it fails,
    // the update is skipped.
    if ((format != SDL_PIXELFORMAT_RGBA32 && SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, copy.data(),
                                                                width * 4, format, copy.data(), width * 4) != 0) ||
        SDL_UpdateTexture(t, nullptr, copy.empty() ? texture.rgba.data() : copy.data(), width * 4) != 0) {
        SDL_DestroyTexture(t);
        return fail(SDL_GetError());
    }
    // Reached only after a successful upload, so a failed attempt does not release the pixels.
    texture.releasePixels();
    return t;
}

std::vector<std::uint8_t> TextureCache::pixelsFor(const Texture& texture, bool grey) const {
    const int pad = padLastTexel_ ? 1 : 0;
    const int width = texture.width + pad, height = texture.height + pad;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The clamps repeat the last row and column for the padding: in a texture 4 wide, x = 4
        // reads texel 3. Both sizes must be at least 1, which upload checks first.
        const std::uint8_t* row = &texture.rgba[static_cast<std::size_t>(std::min(y, texture.height - 1)) * texture.width * 4];
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = row + static_cast<std::size_t>(std::min(x, texture.width - 1)) * 4;
            std::uint8_t* px = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            std::copy(in, in + 4, px);
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 +
            // 500) / 1000 = 76. Alpha stays as copied.
            if (grey) px[0] = px[1] = px[2] = static_cast<std::uint8_t>((299 * in[0] + 587 * in[1] + 114 * in[2] + 500) / 1000);
        }
    }
    return out;
}

void TextureCache::release(const Entry& entry) {
    if (entry.colour) SDL_DestroyTexture(entry.colour);
    if (entry.grey) SDL_DestroyTexture(entry.grey);
}

} // namespace engine
