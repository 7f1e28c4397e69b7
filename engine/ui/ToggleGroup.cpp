/*
 * Holds the member toggles and switches the others off when one reports that it came on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    // Iterates over a copy because setIsOn runs listeners, which may change the membership.
    // allowSwitchOff is not consulted here.
    const auto members = toggles_;
    for (const auto& t : members)
        if (t) t->setIsOn(false);
}

void ToggleGroup::registerToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::unregisterToggle(Toggle* toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::notifyToggleOn(Toggle* toggle) {
    const auto members = toggles_; // switching others off may call back here
    for (const auto& t : members)
        if (t && t != toggle) t->setIsOn(false);
}

} // namespace engine
