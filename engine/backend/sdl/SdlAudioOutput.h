#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Sound through SDL_mixer: each voice is a mixer channel, each clip becomes
// a chunk converted once to the device's format. With no audio device it
// runs on SDL's dummy driver, and if even that fails it stays silent; either
// way it logs once and never fails the game. The device opens at the first
// sound: looking for a missing sound card can take a tenth of a second, which
// the first frame should not wait for.
class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(int voices = 16);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;

    // Whether the device opened; false too before the first sound.
    bool isOpen() const { return open_; }
    bool isPlaying(int voice) const;
    // While the window is minimised.
    void pauseAll();
    void resumeAll();

private:
    struct Sound {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> pcm; // device format, unless the clip's samples are; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    bool ready(); // opens the device on first use
    bool openDevice();
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    bool convert(const AudioClip& clip, std::vector<Uint8>& pcm) const;
    bool validVoice(int voice);
    void dropUnused();

    int wantedVoices_;
    bool tried_ = false;
    bool open_ = false;
    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::vector<std::shared_ptr<const AudioClip>> voices_; // what each voice last played
    std::unordered_map<const AudioClip*, Sound> sounds_;
};

} // namespace engine
