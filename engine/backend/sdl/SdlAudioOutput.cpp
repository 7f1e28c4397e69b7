#include "engine/backend/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/MixerLibrary.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kMaxVoices = 256;
constexpr int kConvertSlice = 4096; // frames converted at a time
// The game's sounds are 22050 Hz mono: mixed at their own rate and channel count they play as they are,
// where 44.1 kHz stereo took four times their memory (14 MB for the music). 512 frames keep the
// latency of 1024 at 44.1 kHz.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
constexpr int kMixFrames = 512;

const MixerLibrary& mix() { return MixerLibrary::get(); }

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

SdlAudioOutput::SdlAudioOutput(int voices) : wantedVoices_(std::clamp(voices, 1, kMaxVoices)) {}

bool SdlAudioOutput::ready() {
    if (tried_) return open_;
    tried_ = true;
    open_ = openDevice();
    if (open_) {
        mix().AllocateChannels(wantedVoices_);
        voices_.resize(static_cast<std::size_t>(wantedVoices_));
    }
    return open_;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!open_) return;
    mix().HaltChannel(-1);
    for (auto& [key, sound] : sounds_) mix().FreeChunk(sound.chunk);
    mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::openDevice() {
    if (!mix().ready()) {
        Log::warn("audio is off: " + mix().error());
        return false;
    }
    auto tryOpen = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (mix().OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixFrames) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    bool ok = tryOpen();
    if (!ok) {
        Log::warn(std::string("no audio device (") + SDL_GetError() + "): sound plays on the silent dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = tryOpen();
        if (!ok) Log::warn(std::string("audio is off: ") + SDL_GetError());
    }
    if (ok) mix().QuerySpec(&rate_, &format_, &channels_);
    return ok;
}

bool SdlAudioOutput::validVoice(int voice) {
    if (!ready() || voice < 0 || voice >= kMaxVoices) return false;
    if (voice >= static_cast<int>(voices_.size())) {
        voices_.resize(static_cast<std::size_t>(voice) + 1);
        mix().AllocateChannels(voice + 1);
    }
    return true;
}

void SdlAudioOutput::play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || !validVoice(voice)) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    mix().Volume(voice, mixVolume(volume));
    if (mix().PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::warn("cannot play '" + clip->name + "': " + SDL_GetError());
        return;
    }
    voices_[static_cast<std::size_t>(voice)] = std::move(clip);
    dropUnused();
}

void SdlAudioOutput::stop(int voice) {
    if (!open_ || voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    mix().HaltChannel(voice);
    voices_[static_cast<std::size_t>(voice)].reset();
}

void SdlAudioOutput::setVolume(int voice, float volume) {
    if (open_ && voice >= 0 && voice < static_cast<int>(voices_.size())) mix().Volume(voice, mixVolume(volume));
}

bool SdlAudioOutput::isPlaying(int voice) const {
    return open_ && voice >= 0 && voice < static_cast<int>(voices_.size()) && mix().Playing(voice) != 0;
}

void SdlAudioOutput::pauseAll() {
    if (open_) mix().Pause(-1);
}

void SdlAudioOutput::resumeAll() {
    if (open_) mix().Resume(-1);
}

Mix_Chunk* SdlAudioOutput::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = sounds_.find(clip.get());
    // The address may belong to a clip that is gone and replaced by another.
    if (it != sounds_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != sounds_.end()) {
        mix().FreeChunk(it->second.chunk);
        sounds_.erase(it);
    }
    // A clip that cannot play is remembered as such, so it is reported once.
    auto broken = [&](const std::string& why) -> Mix_Chunk* {
        Log::warn("sound '" + clip->name + "' is not played: " + why);
        sounds_.emplace(clip.get(), Sound{clip, {}, nullptr});
        return nullptr;
    };
    if (clip->channels <= 0 || clip->channels > 8 || clip->sampleRate <= 0 || clip->samples.empty() ||
        clip->samples.size() % static_cast<std::size_t>(clip->channels) != 0) {
        return broken(std::to_string(clip->samples.size()) + " samples, " + std::to_string(clip->channels) +
                      " channels at " + std::to_string(clip->sampleRate) + " Hz");
    }
    Sound sound{clip, {}, nullptr};
    // A clip already in the device's format plays from its own samples; its voice holds it meanwhile.
    const bool asIs = format_ == AUDIO_S16SYS && clip->channels == channels_ && clip->sampleRate == rate_;
    if (!asIs && !convert(*clip, sound.pcm)) return broken(std::string("cannot convert: ") + SDL_GetError());
    auto* pcm = asIs ? reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data())) : sound.pcm.data();
    const std::size_t bytes = asIs ? clip->samples.size() * sizeof(std::int16_t) : sound.pcm.size();
    sound.chunk = mix().QuickLoad_RAW(pcm, static_cast<Uint32>(bytes));
    if (!sound.chunk) {
        return broken(std::string("cannot load: ") + SDL_GetError());
    }
    Mix_Chunk* chunk = sound.chunk;
    sounds_.emplace(clip.get(), std::move(sound));
    return chunk;
}

// Converts through an audio stream a slice at a time: converting the whole
// clip in place needs a buffer many times its size (16 times for the music),
// all of it touched.
bool SdlAudioOutput::convert(const AudioClip& clip, std::vector<Uint8>& pcm) const {
    using StreamPtr = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;
    StreamPtr stream(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                                        static_cast<Uint8>(channels_), rate_),
                     SDL_FreeAudioStream);
    if (!stream) return false;
    const double frames = static_cast<double>(clip.samples.size()) / clip.channels * rate_ / clip.sampleRate;
    pcm.reserve(static_cast<std::size_t>(frames + kConvertSlice) * channels_ * SDL_AUDIO_BITSIZE(format_) / 8);
    auto drain = [&] {
        const int ready = SDL_AudioStreamAvailable(stream.get());
        const std::size_t at = pcm.size();
        pcm.resize(at + static_cast<std::size_t>(ready));
        const int got = SDL_AudioStreamGet(stream.get(), pcm.data() + at, ready);
        pcm.resize(at + static_cast<std::size_t>(std::max(got, 0)));
        return got >= 0;
    };
    const std::size_t slice = static_cast<std::size_t>(kConvertSlice) * clip.channels;
    for (std::size_t at = 0; at < clip.samples.size(); at += slice) {
        const std::size_t count = std::min(slice, clip.samples.size() - at);
        if (SDL_AudioStreamPut(stream.get(), clip.samples.data() + at, static_cast<int>(count * sizeof(std::int16_t))) != 0 ||
            !drain())
            return false;
    }
    return SDL_AudioStreamFlush(stream.get()) == 0 && drain();
}

// A clip nobody holds any more is on no voice either (voices hold theirs).
void SdlAudioOutput::dropUnused() {
    std::erase_if(sounds_, [](auto& item) {
        if (!item.second.clip.expired()) return false;
        mix().FreeChunk(item.second.chunk);
        return true;
    });
}

} // namespace engine
