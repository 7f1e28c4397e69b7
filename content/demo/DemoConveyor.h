#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// A belt that scrolls its striped surface and carries whatever rests on it.
class DemoConveyor : public engine::Component {
public:
    DemoConveyor(std::shared_ptr<engine::Material> surface, float speed) : surface_(std::move(surface)), speed_(speed) {}
    float speed() const { return speed_; }

protected:
    void update() override;

private:
    std::shared_ptr<engine::Material> surface_;
    float speed_;
};
