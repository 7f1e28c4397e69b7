#pragma once

namespace engine {

class Runtime;

// A host for the runtime: it feeds input at the start of a frame and draws
// the scene after the late updates. The headless host does neither.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void pollEvents(Runtime& runtime) = 0;
    virtual void draw(Runtime& runtime) = 0;
};

} // namespace engine
