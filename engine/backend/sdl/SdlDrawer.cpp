/*
 * Plays a DrawList's commands in order, gathering quads into batch_ and sending them out only when
 * something forces it. A batch has one texture and one clip, so a change of either, a text or the
 * end of the list flushes it first; otherwise quads would be drawn with the wrong state or out of
 * order. frame_ counts the renders and is handed to both caches, so that old entries can be
 * evicted.
 */
#include "engine/backend/sdl/SdlDrawer.h"

#include <cmath>

#include "engine/backend/sdl/QuadGeometry.h"

namespace engine {

namespace {
// Unused textures live on for a while so a panel closed and reopened soon
// does not upload again; texts change more often and go sooner.
constexpr std::uint64_t kTextureMaxAge = 600;
constexpr std::uint64_t kTextMaxAge = 120;
constexpr std::uint64_t kEvictEvery = 60;
} // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, int screenHeight)
    : renderer_(renderer), screenHeight_(static_cast<float>(screenHeight)), textures_(renderer), texts_(renderer, fonts_) {}

void SdlDrawer::render(const DrawList& list) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Must match the clip just cleared, or useClip() would skip setting a rectangle it believes is
    // already in place.
    clip_.reset();
    SDL_Color bg = QuadGeometry::toSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const auto& command : list.commands) {
        if (const auto* quad = std::get_if<DrawQuad>(&command)) drawQuad(*quad);
        else drawText(std::get<DrawText>(command));
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);

    if (frame_ % kEvictEvery == 0) {
        textures_.evict(frame_, kTextureMaxAge);
        texts_.evict(frame_, kTextMaxAge);
    }
}

void SdlDrawer::drawQuad(const DrawQuad& quad) {
    SDL_Texture* texture = nullptr;
    if (quad.texture) {
        texture = textures_.get(*quad.texture, quad.grey, frame_);
        if (!texture) return;
    }
    if (texture != batchTexture_) flush();
    if (!useClip(quad.clip)) return;
    batchTexture_ = texture;
    QuadGeometry::append(quad, screenHeight_, batch_);
}

void SdlDrawer::drawText(const DrawText& text) {
    flush();
    if (!useClip(text.clip)) return;
    texts_.draw(text, screenHeight_, frame_);
}

bool SdlDrawer::useClip(const std::optional<Rect>& clip) {
    if (clip && (clip->width <= 0 || clip->height <= 0)) return false;
    if (clip == clip_) return true;
    // Quads already gathered belong to the old clip, so they go out before it changes.
    flush();
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    // Screen rectangles grow upward from the bottom; SDL's grow down from the top.
    int left = static_cast<int>(std::floor(clip->x));
    int right = static_cast<int>(std::ceil(clip->x + clip->width));
    // Rounded outward so partly covered pixel rows stay visible: on a 1920 high screen, y 100.5
    // and height 50 give top 1769 (from 1769.5) and bottom 1820 (from 1819.5).
    int top = static_cast<int>(std::floor(screenHeight_ - (clip->y + clip->height)));
    int bottom = static_cast<int>(std::ceil(screenHeight_ - clip->y));
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

void SdlDrawer::flush() {
    if (!batch_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

} // namespace engine
