/*
 * Connects a text label to the shared alpha fade: tinted() and tintedObject() both go through
 * text(), so the colour being changed and the object the tweens are tied to are the same
 * component.
 */
#pragma once
#include "engine/ui/Text.h"
#include "uikit/tween/AlphaTweener.h"

namespace CommonWorkFlow {

// Fades a text label.
class EzTweenTextAlpha : public AlphaTweener {
public:
    engine::Text* text();
    void DoAwake() override { text(); }

protected:
    engine::Tinted* tinted() override { return text(); }
    const engine::Object* tintedObject() override { return text(); }
    void playWithoutTarget(bool forward) override;
    void captureWithoutTarget() override;

private:
    engine::Ref<engine::Text> _text;
};

} // namespace CommonWorkFlow
