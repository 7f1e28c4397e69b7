/*
 * Scrolls the belt's texture in proportion to its velocity, swaps its material for the accelerated
 * state and takes the scroll factor from the belt level. Drive multiplies the velocity by
 * offsetDir, so setOffset has to run again after a belt level change for the picture to follow.
 */
#include "floor/Belt.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "floor/Engine.h"
#include "save/EngineInfo.h"

void Belt::awake() {
    beltRenderer = node().getComponentInChildren<engine::SpriteRenderer>(true);
    if (beltRenderer && nomalMaterial) beltRenderer->setMaterial(nomalMaterial);
    getEngine();
}

void Belt::Drive() {
    // Only fast forward scrolling is capped; the texture never outruns the eye.
    textureSpeed = std::min(velocity * offsetDir, 6.8f);
    if (!beltRenderer || !beltRenderer->material()) return;
    auto& material = *beltRenderer->material();
    const engine::Vec2 offset = material.textureOffset();
    material.setTextureOffset({offset.x + textureSpeed * engine::Runtime::get().time().deltaTime(), offset.y});
}

void Belt::setOffset() {
    if (!engine || !engine->info) return;
    const int lv = engine->info->beltLv;
    // Level 10, for example, gives 1.4 + 0.24 = 1.64.
    offsetDir = lv < 3 ? 1.4f : lv <= 38 ? 1.4f + 0.024f * static_cast<float>(lv) : 2.1599998f;
}

void Belt::changeState(int state) {
    if (beltRenderer) beltRenderer->setMaterial(state == 1 ? accelerateMaterial : nomalMaterial);
}
