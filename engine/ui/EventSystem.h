#pragma once

namespace engine {

class Runtime;

class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    void process();
private:
    Runtime& runtime_;
};

} // namespace engine
