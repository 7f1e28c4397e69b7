#pragma once

namespace engine {

class Runtime;

class Prefs {
public:
    explicit Prefs(Runtime& runtime);
    ~Prefs();

private:
    Runtime& runtime_;
};

} // namespace engine
