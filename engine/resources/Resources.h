#pragma once

namespace engine {

class Runtime;

class Resources {
public:
    explicit Resources(Runtime& runtime);
    ~Resources();

private:
    Runtime& runtime_;
};

} // namespace engine
