/*
 * Passes each press and release to Selectable first, then notifies the button's own listeners; a
 * click only notifies listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::handlePointerDown(const PointerEventData& e) {
    Selectable::handlePointerDown(e);
    onPointerDown.invoke();
}

void Button::handlePointerUp(const PointerEventData& e) {
    Selectable::handlePointerUp(e);
    onPointerUp.invoke();
}

void Button::handlePointerClick(const PointerEventData&) { onClick.invoke(); }

} // namespace engine
