#include "floor/OpenNewBeltEffectUI.h"

#include <string>

#include "core/PPTextureManage.h"
#include "engine/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/TimerManager.h"
#include "engine/ui/Image.h"

std::string OpenNewBeltEffectUI::productPath(int id) {
    return "Prefabs/emoji/emoji" + std::to_string(id <= 40 ? id : 28) + "_2";
}

void OpenNewBeltEffectUI::init(int id) {
    engine::Runtime& rt = engine::Runtime::get();
    // The template is only read for its sprite's name, then let go.
    if (engine::Node* product = rt.resources().instantiate(productPath(id), &node(), false)) {
        product->setActive(false);
        if (auto* look = product->getComponentInChildren<engine::SpriteRenderer>(true); look && look->sprite() && creamImg) {
            std::shared_ptr<const engine::Sprite> sprite;
            if (PPTextureManage* atlas = PPTextureManage::getInstance())
                sprite = atlas->LoadAtlasSprite(kAtlas, look->sprite()->name);
            // Without the atlas the item's own look stands in; a shape standing
            // in for an emoji carries its tint on the template.
            creamImg->setSprite(sprite ? sprite : look->sprite());
            creamImg->setColor(look->color());
        }
        product->destroy();
    }
    if (ani) ani->play(kClip);
    rt.timers().after(this, kLifeSeconds, [self = engine::Ref<engine::Node>(&node())] {
        if (self) self->destroy();
    });
}
