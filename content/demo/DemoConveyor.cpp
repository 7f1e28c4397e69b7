#include "content/demo/DemoConveyor.h"

#include "engine/Runtime.h"

void DemoConveyor::update() {
    // The stripes move with the items; a texture width is one world unit here.
    const float dt = engine::Runtime::get().time().deltaTime();
    const engine::Vec2 offset = surface_->textureOffset();
    surface_->setTextureOffset({offset.x - speed_ * dt, offset.y});
}
