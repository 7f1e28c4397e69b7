#pragma once

namespace engine {

class Runtime;

class TimerManager {
public:
    explicit TimerManager(Runtime& runtime);
    ~TimerManager();
    void advance(float dt, float unscaledDt);
private:
    Runtime& runtime_;
};

} // namespace engine
