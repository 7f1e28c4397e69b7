#pragma once

namespace engine {

class Runtime;

class Audio {
public:
    explicit Audio(Runtime& runtime);
    ~Audio();

private:
    Runtime& runtime_;
};

} // namespace engine
