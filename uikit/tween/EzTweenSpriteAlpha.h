#pragma once
#include "engine/render/SpriteRenderer.h"
#include "uikit/tween/AlphaTweener.h"

namespace CommonWorkFlow {

// Fades a sprite in the world; without a sprite renderer it does nothing.
class EzTweenSpriteAlpha : public AlphaTweener {
public:
    engine::SpriteRenderer* sprite();
    void DoAwake() override { sprite(); }

protected:
    engine::Tinted* tinted() override { return sprite(); }
    const engine::Object* tintedObject() override { return sprite(); }
    void playWithoutTarget(bool) override {}

private:
    engine::Ref<engine::SpriteRenderer> _sprite;
};

} // namespace CommonWorkFlow
