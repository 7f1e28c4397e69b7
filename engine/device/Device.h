#pragma once

namespace engine {

class Runtime;

class Device {
public:
    explicit Device(Runtime& runtime);
    ~Device();

private:
    Runtime& runtime_;
};

} // namespace engine
