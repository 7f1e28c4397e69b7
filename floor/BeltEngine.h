#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Mechanism;
class MaterialMachine;

// Drives one belt of a line: holds its velocity and pushes it into the
// belt's fixed parts and the items travelling on it. The first belt also
// owns the material machine and takes the swipe acceleration.
class BeltEngine : public engine::Component {
public:
    float velocity = -0.5f;
    std::vector<Mechanism*> mechanisms; // set by the line template
    MaterialMachine* materialMachine = nullptr; // first belt only
    std::vector<Mechanism*> itemMachines;
    int mechanismLen = 0;
    int itemMechanismLen = 0;
    bool isRun = false;
    float oriVelocity = 0;
    engine::Tween accelerateTweener;
    bool isAccelerate = false;

    void play();
    void updateVelocity(float v);
    // The booster's factor; the belt's own velocity stays as it was.
    void SetEnergyVelocity(float multi = 1);
    void updateOffset();
    void changeState(int state);
    void updateMaterialSpeed(int speed);
    void addItemMechanism(Mechanism* m);
    void addItemMechanism(Mechanism* m, float v);
    void removeMechanism(Mechanism* m);
    void accelerateSpeed(bool accelerate, float deltaX);
    void setOriVelocity(float v) { oriVelocity = v; }

protected:
    void update() override;

private:
    template <class F>
    void eachItem(F f);
    template <class F>
    void eachMechanism(F f);
};
