#pragma once

namespace engine {

class Runtime;

class PoolManager {
public:
    explicit PoolManager(Runtime& runtime);
    ~PoolManager();

private:
    Runtime& runtime_;
};

} // namespace engine
