#pragma once
#include "engine/ui/Image.h"
#include "uikit/tween/AlphaTweener.h"

namespace CommonWorkFlow {

// Fades a UI image. Placed on a text label instead, it hands over to an
// EzTweenTextAlpha with the same settings on its first play.
class EzTweenAlpha : public AlphaTweener {
public:
    engine::Image* sprite();
    void DoAwake() override { sprite(); }

protected:
    engine::Tinted* tinted() override { return sprite(); }
    const engine::Object* tintedObject() override { return sprite(); }
    void playWithoutTarget(bool forward) override;

private:
    engine::Ref<engine::Image> _sprite;
    bool replaced_ = false;
};

} // namespace CommonWorkFlow
