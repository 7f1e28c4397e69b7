/*
 * Shows the interactable and pressed states as one tint on the target graphic. State and colour
 * changes end in refreshTint, where disabled wins over pressed and pressed over normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    refreshTint();
}

Graphic* Selectable::targetGraphic() const {
    // The lookup runs once and even an empty result is remembered, so a graphic added later has to
    // be set explicitly.
    if (!targetChosen_) {
        target_ = getComponent<Graphic>();
        targetChosen_ = true;
    }
    return target_.get();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Gives the old graphic its plain colour back, since refreshTint will no longer reach it.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint(Color::white());
    target_ = graphic;
    targetChosen_ = true;
    refreshTint();
}

void Selectable::setColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedTint_ = pressed;
    disabled_ = disabled;
    refreshTint();
}

void Selectable::handlePointerDown(const PointerEventData&) {
    pressed_ = true;
    refreshTint();
}

void Selectable::handlePointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshTint();
}

void Selectable::onDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->setTint(Color::white());
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->setTint(!interactable_ ? disabled_ : pressed_ ? pressedTint_ : normal_);
}

} // namespace engine
