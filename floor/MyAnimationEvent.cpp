/*
 * Routes clip events by name to handlers that both play "makeMachine_1daiji"; other names are
 * ignored, and without an Animator nothing happens.
 */
#include "floor/MyAnimationEvent.h"

#include "engine/render/Animator.h"

void MyAnimationEvent::onAnimationEvent(std::string_view name) {
    if (name == "anifinishEvent") anifinishEvent();
    else if (name == "addAutoEvent") addAutoEvent();
}

void MyAnimationEvent::anifinishEvent() {
    if (auto* ani = getComponent<engine::Animator>()) ani->play("makeMachine_1daiji");
}

void MyAnimationEvent::addAutoEvent() { anifinishEvent(); }

void MyAnimationEvent::addAniEvent() {
    auto* ani = getComponent<engine::Animator>();
    if (!ani) return;
    // The added event comes back through onAnimationEvent, which matches this exact name.
    if (engine::AnimationClip* clip = ani->clip("makeMachine_1")) clip->addEvent(0.05f, "addAutoEvent");
}
