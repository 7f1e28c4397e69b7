#pragma once
#include "engine/backend/Backend.h"

namespace engine {

// The desktop window: SDL2 events in, the scene drawn through SDL's renderer.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    void pollEvents(Runtime& runtime) override;
    void draw(Runtime& runtime) override;
};

} // namespace engine
