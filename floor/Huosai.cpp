/*
 * Switches the piston's animation by state, fetching the animator again if awake found none.
 */
#include "floor/Huosai.h"

#include "engine/render/Animator.h"

void Huosai::awake() { ani = getComponent<engine::Animator>(); }

void Huosai::changeState(int state) {
    if (!ani) ani = getComponent<engine::Animator>();
    if (ani) ani->play(state == 1 ? "huosai_1" : "huosai");
}
