/*
 * Produces a line's items at a fixed rate. play starts a routine that waits oneTime and calls
 * createItem, which hands the item to the Engine or, when the line is full, puts up a marker. In
 * statistical mode no routine runs, and a direct createItem call sells at once.
 */
#include "floor/MaterialMachine.h"

#include "engine/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"

void MaterialMachine::awake() { ani = getComponent<engine::Animator>(); }

void MaterialMachine::start() {
    oneTime = 60.0f / static_cast<float>(createCountMinute);
    getEngine();
}

void MaterialMachine::setCreateCountMinute(int value) {
    // At least 1, so the division below never meets zero; 20 a minute gives a 3 second wait.
    createCountMinute = value > 0 ? value : 1;
    oneTime = 60.0f / static_cast<float>(createCountMinute);
}

void MaterialMachine::play() {
    isRun = true;
    if (!node().activeInHierarchy() || BeltScroll::statisticalOnly) return; // the floor pays instead
    // Without this stop, a second play would leave two loops running and double the output.
    stopRoutine("createNew");
    startRoutine("createNew", createNew());
}

engine::Routine MaterialMachine::createNew() {
    for (;;) {
        // oneTime is read anew on each pass, so a changed rate applies from the next wait.
        co_await engine::waitSeconds(oneTime);
        createItem();
    }
}

void MaterialMachine::createItem() {
    if (!engine) getEngine();
    if (!engine) return;
    if (BeltScroll::statisticalOnly) { // a swipe's extra item, sold as it is made
        if (engine->isUnlock()) engine->sellItem();
        return;
    }
    if (engine->canCreateItem()) {
        if (isRun) {
            const engine::Vec3 at = node().position();
            engine->createInItemToBeltIn({at.x, at.y - 0.25f});
            if (ani) ani->play(aniName);
        }
        // The marker goes only once there is some slack: with maxNumItem at 10, at 7 items or
        // fewer. This keeps it from flickering at the limit.
        if (moreItemClone && engine->getTotalItemNum() < engine->maxNumItem - 2) {
            moreItemClone->destroy();
            moreItemClone = nullptr;
        }
    } else if (!moreItemClone && engine->reachedMaxCount()) {
        engine::Node* marker =
            engine::Runtime::get().resources().instantiate("Prefabs/Animation/game_04", node().parent(), true);
        if (!marker) return;
        if (auto* markerAni = marker->getComponent<engine::Animator>(); markerAni && !markerAni->currentStateName().empty())
            markerAni->play(markerAni->currentStateName());
        marker->setLocalPosition({1.22f, 0.07f, -10});
        moreItemClone = marker;
    }
}

void MaterialMachine::setAnimationIndex(int index) {
    aniIndex = index;
    if (index == 1) aniName = "materialMachine_red";
    else if (index == 0) aniName = "materialMachine";
    // Index 1 restarts the wait from zero and, through play, also sets isRun.
    if (index == 1) {
        stopRoutine("createNew");
        play();
    }
}
