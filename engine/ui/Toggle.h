#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off widget that flips when clicked. Its check graphic is enabled
// exactly while it is on. In a group, at most one toggle is on.
class Toggle : public Selectable {
public:
    Listeners<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Graphic* checkGraphic() const { return check_.get(); }
    void setCheckGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void handlePointerClick(const PointerEventData& e) override;

protected:
    void onDestroy() override { setGroup(nullptr); }

private:
    void apply(bool on, bool notify);

    bool isOn_ = false;
    Ref<Graphic> check_;
    Ref<ToggleGroup> group_;
};

} // namespace engine
