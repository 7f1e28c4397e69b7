/*
 * Polls the button's Selectable every frame and acts only when its state differs from the one last
 * shown. awake finds the Selectable, without which update does nothing. showDisabled and
 * showPressed store the new state, so an effect starts once per change.
 */
#include "content/art/PressFeel.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using namespace engine;

void PressFeel::awake() {
    selectable_ = node().getComponent<Selectable>();
    // The grey look replaces the half-transparent disabled tint.
    if (Selectable* s = selectable_.get())
        s->setColors(Color::white(), Color{0.9f, 0.9f, 0.9f, 1}, Color::white());
}

void PressFeel::update() {
    const Selectable* s = selectable_.get();
    if (!s) return;
    const bool disabled = !s->interactable();
    if (disabled != disabled_) showDisabled(disabled);
    // A button disabled while held counts as released, so it springs back.
    const bool pressed = s->isPressed() && !disabled;
    if (pressed != pressed_) showPressed(pressed);
}

void PressFeel::showPressed(bool pressed) {
    pressed_ = pressed;
    TweenManager& tweens = Runtime::get().tweens();
    // A sink still running would fight the spring for the node's scale.
    tweens.killTarget(&node());
    if (pressed)
        tweens.scale(node(), {kPressedScale, kPressedScale, 1}, 0.06f).setEase(Ease::OutQuad).setUnscaled();
    else
        tweens.scale(node(), {1, 1, 1}, 0.16f).setEase(Ease::OutBack).setUnscaled();
}

void PressFeel::showDisabled(bool disabled) {
    disabled_ = disabled;
    std::vector<Graphic*> graphics;
    node().getComponentsInChildren(graphics, true);
    for (Graphic* g : graphics) g->setGrey(disabled);
}
