/*
 * Stores the requested animation's name even without an animator; onEnable() replays it, or does
 * nothing while none is stored.
 */
#include "screens/ControlAnimation.h"

#include "engine/render/Animator.h"

void ControlAnimation::awake() { ani = getComponent<engine::Animator>(); }

void ControlAnimation::play(const std::string& name) {
    aniName = name;
    if (ani) ani->play(aniName);
}

void ControlAnimation::onEnable() {
    if (!aniName.empty() && ani) ani->play(aniName);
}
