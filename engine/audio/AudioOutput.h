#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sound goes: the SDL mixer in the window, nowhere when headless.
// Voices are numbered by the caller; playing on a busy voice replaces it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
};

} // namespace engine
