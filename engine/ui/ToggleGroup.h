#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed,
// clicking the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    Toggle* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    void setAllTogglesOff();

    // Toggle's side of the membership.
    void registerToggle(Toggle* toggle);
    void unregisterToggle(Toggle* toggle);
    void notifyToggleOn(Toggle* toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace engine
