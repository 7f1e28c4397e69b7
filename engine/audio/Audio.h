#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput;
class AudioSource;
class Runtime;

// The sound system: clips by name, a fixed set of voices shared by the audio
// sources, master volume and mute, and a record of every sound started.
// Headless there is no output; the record and the voice bookkeeping are the
// same either way, so tests see what a player would hear.
class Audio {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr std::size_t kHistoryLimit = 256;

    struct PlayRecord {
        std::string clip;
        std::int64_t frame = 0;
        double time = 0;     // game clock at the start
        std::string source;  // name of the source's node
        float volume = 0;    // what the output was asked for: 0 when muted
        bool loop = false;
        bool oneShot = false;
    };

    // How a source wants one sound played.
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1; // the source's level, before the master volume
        bool muted = false;
        bool loop = false;
        bool oneShot = false;
    };

    explicit Audio(Runtime& runtime);
    ~Audio();

    void registerClip(std::shared_ptr<const AudioClip> clip);
    // Null (and a warning) when no clip has that name.
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;

    // The window passes its mixer; null means silence. Looping sounds carry over to a new output.
    void setOutput(AudioOutput* output);
    AudioOutput* output() const { return output_; }

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume); // clamped to 0..1
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    // Oldest first, at most kHistoryLimit entries.
    const std::deque<PlayRecord>& history() const { return history_; }
    std::size_t playCount(std::string_view clip) const;
    void clearHistory() { history_.clear(); }

    // --- voices, used by AudioSource
    // A voice kept for one source's own clip; -1 when every voice is kept by a source.
    int reserveVoice(const AudioSource* owner);
    void releaseVoice(int voice);
    // A voice for a one-shot: an idle one, else the oldest one-shot is cut off; -1 when none is free.
    int borrowVoice(const AudioSource* owner);
    // Records the sound and starts it on `voice` (nothing audible for -1). Returns the game time it ends.
    double play(int voice, const AudioSource* owner, const Sound& sound, std::string_view sourceName);
    void stopVoice(int voice);
    void stopOneShotsOf(const AudioSource* owner);
    void setVoiceLevel(int voice, float volume);
    // Mutes or unmutes every voice the source started.
    void setSourceMuted(const AudioSource* owner, bool muted);
    bool voiceSounding(int voice) const;

private:
    struct Voice {
        const AudioSource* owner = nullptr;
        bool reserved = false;
        std::shared_ptr<const AudioClip> clip;
        double endsAt = 0;
        bool loop = false;
        float volume = 1;
        bool muted = false;
        std::uint64_t startOrder = 0;
    };

    double now() const;
    bool sounding(const Voice& v) const;
    float effectiveVolume(const Voice& v) const;
    void applyLevel(int voice);
    void applyLevels();
    int idleOrOldestOneShot() const;
    Voice* voiceAt(int voice);

    Runtime& runtime_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    AudioOutput* output_ = nullptr;
    float masterVolume_ = 1;
    bool muted_ = false;
    std::array<Voice, kVoiceCount> voices_{};
    std::uint64_t startCounter_ = 0;
    std::deque<PlayRecord> history_;
};

} // namespace engine
