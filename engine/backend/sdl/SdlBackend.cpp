#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() = default;
void SdlBackend::pollEvents(Runtime&) {}
void SdlBackend::draw(Runtime&) {}

} // namespace engine
