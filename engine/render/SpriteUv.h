#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sets a quad's texture and the texture coordinates of an upright sprite
// region: its top-left and bottom-right in the texture.
inline void applySpriteUv(const Sprite& sprite, DrawQuad& quad) {
    quad.texture = sprite.texture;
    const float w = sprite.texture && sprite.texture->width > 0 ? static_cast<float>(sprite.texture->width) : 1;
    const float h = sprite.texture && sprite.texture->height > 0 ? static_cast<float>(sprite.texture->height) : 1;
    const Rect& r = sprite.rect;
    quad.uvMin = {r.x / w, r.y / h};
    quad.uvMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}

} // namespace engine
