#pragma once

namespace engine {

class Runtime;

class Input {
public:
    explicit Input(Runtime& runtime);
    ~Input();
    void beginFrame();
private:
    Runtime& runtime_;
};

} // namespace engine
