#pragma once
#include "engine/scene/Component.h"

// Drops a crate from the pool every interval, alternating colours.
class DemoSpawner : public engine::Component {
public:
    static constexpr const char* kPool = "DemoCrate";
    explicit DemoSpawner(float interval) : interval_(interval) {}
    int spawned() const { return spawned_; }

protected:
    void start() override;

private:
    engine::Routine drop();
    float interval_;
    int spawned_ = 0;
};
