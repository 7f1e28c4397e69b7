#pragma once
#include <memory>

#include "floor/Mechanism.h"

namespace engine {
class Material;
class SpriteRenderer;
} // namespace engine

// A belt surface: a static collider on the belt layer whose velocity pushes
// the items resting on it, and a striped texture that scrolls with the belt.
class Belt : public Mechanism {
public:
    engine::SpriteRenderer* beltRenderer = nullptr;
    std::shared_ptr<engine::Material> nomalMaterial;      // set by the line template
    std::shared_ptr<engine::Material> accelerateMaterial; // set by the line template
    float offsetDir = -3.5f;
    float textureSpeed = 1;

    void Drive() override;
    void setOffset() override;
    void changeState(int state) override;

protected:
    void awake() override;
};
