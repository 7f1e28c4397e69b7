/*
 * Finds the sprite renderer on demand, retrying while the cached reference is empty.
 */
#include "uikit/tween/EzTweenSpriteAlpha.h"

namespace CommonWorkFlow {

engine::SpriteRenderer* EzTweenSpriteAlpha::sprite() {
    if (!_sprite) _sprite = getComponent<engine::SpriteRenderer>();
    return _sprite.get();
}

} // namespace CommonWorkFlow
