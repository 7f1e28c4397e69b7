#include "engine/audio/Audio.h"

namespace engine {

Audio::Audio(Runtime& runtime) : runtime_(runtime) {}
Audio::~Audio() = default;

} // namespace engine
