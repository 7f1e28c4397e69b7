#pragma once

namespace engine {

class Runtime;

class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    void advance(float dt, float unscaledDt);
private:
    Runtime& runtime_;
};

} // namespace engine
