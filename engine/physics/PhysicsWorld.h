#pragma once

namespace engine {

class Runtime;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    void advance(float dt);
private:
    Runtime& runtime_;
};

} // namespace engine
