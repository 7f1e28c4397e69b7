#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "floor/Mechanism.h"

namespace engine {
class Animator;
class Node;
} // namespace engine

// Emits the line's raw items at its production rate onto the first belt,
// and shows the full-line marker while the line is at its item limit.
class MaterialMachine : public Mechanism {
public:
    int createCountMinute = 60;
    engine::Ref<engine::Node> moreItemClone; // the full-line marker
    float oneTime = 0.2f;
    engine::Animator* ani = nullptr;
    int aniIndex = 0;
    std::string aniName = "materialMachine";

    // Items per minute; also sets the interval between two items.
    void setCreateCountMinute(int value);
    void play() override;
    void createItem();
    void setAnimationIndex(int index);

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine createNew();
};
