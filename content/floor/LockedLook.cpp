/*
 * Enabling greys the sprites of the enclosing line and remembers them in `greyed_`; disabling
 * walks that list, undoes each one and empties it.
 */
#include "content/floor/LockedLook.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "floor/Engine.h"
#include "uikit/util/ImageGrey.h"

namespace {
engine::Node* lineOf(engine::Node* n) {
    while (n && !n->getComponent<Engine>()) n = n->parent();
    return n;
}
} // namespace

void LockedLook::onEnable() { grey(true); }
void LockedLook::onDisable() { grey(false); }

// Belts keep their own scrolling materials, greyed in place; the rest share the grey one.
void LockedLook::grey(bool on) {
    if (!on) {
        for (auto& ref : greyed_)
            if (engine::SpriteRenderer* look = ref.get()) {
                // Wearing the shared grey material means the sprite had none before, so it goes
                // back to none.
                if (look->material() == CommonWorkFlow::ImageGrey::GetMaterial()) look->setMaterial(nullptr);
                else if (look->material()) look->material()->setGrey(false);
            }
        greyed_.clear();
        return;
    }
    // The search climbs from the parent to the nearest node with an Engine; without one nothing is
    // greyed.
    engine::Node* line = lineOf(node().parent());
    if (!line) return;
    std::vector<engine::SpriteRenderer*> looks;
    line->getComponentsInChildren(looks, true);
    for (engine::SpriteRenderer* look : looks) {
        if (look->material()) look->material()->setGrey(true);
        else CommonWorkFlow::ImageGrey::OnSpriteGrey(look);
        greyed_.emplace_back(look);
    }
}
