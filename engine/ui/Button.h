#pragma once
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable widget: click fires when a press is released over it.
class Button : public Selectable {
public:
    Listeners<> onClick;
    Listeners<> onPointerDown;
    Listeners<> onPointerUp;

    void handlePointerDown(const PointerEventData& e) override;
    void handlePointerUp(const PointerEventData& e) override;
    void handlePointerClick(const PointerEventData& e) override;
};

} // namespace engine
