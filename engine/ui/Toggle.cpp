/*
 * Keeps the on state, the check graphic and the group in step. Clicks and both setters end in
 * apply, which does nothing when the state is unchanged.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool on) { apply(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (Graphic* g = check_.get()) g->setEnabled(on);
    // The group switches the others off through setIsOn, so their listeners run even when notify
    // is false here, and before this toggle's own.
    if (on)
        if (ToggleGroup* g = group_.get()) g->notifyToggleOn(this);
    if (notify) onValueChanged.invoke(on);
}

void Toggle::setCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    if (graphic) graphic->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
    group_ = group;
    if (!group) return;
    group->registerToggle(this);
    if (isOn_) group->notifyToggleOn(this);
}

void Toggle::handlePointerClick(const PointerEventData&) {
    if (isOn_ && group_ && !group_->allowSwitchOff()) return;
    setIsOn(!isOn_);
}

} // namespace engine
