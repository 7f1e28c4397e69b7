#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// What buttons and toggles share: the interactable switch and a colour tint on
// the target graphic (by default the graphic on the same node) that shows
// pressed and disabled states.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    bool isPressed() const { return pressed_; }

    Color normalColor() const { return normal_; }
    Color pressedColor() const { return pressedTint_; }
    Color disabledColor() const { return disabled_; }
    void setColors(Color normal, Color pressed, Color disabled);

    bool acceptsPointer() const override { return interactable_ && isActiveAndEnabled(); }
    void handlePointerDown(const PointerEventData&) override;
    void handlePointerUp(const PointerEventData&) override;

protected:
    void onEnable() override { refreshTint(); }
    void onDisable() override;

private:
    void refreshTint();

    bool interactable_ = true;
    bool pressed_ = false;
    mutable Ref<Graphic> target_;
    mutable bool targetChosen_ = false;
    Color normal_ = Color::white();
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
