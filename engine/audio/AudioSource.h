#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Audio;

// Plays sounds from a node: its own clip (optionally looped, optionally
// started when the node becomes active) on a voice it keeps, and one-shots
// that overlap it on borrowed voices. Playing is tracked on the game clock
// from the clip's length; a looped clip plays until stopped.
class AudioSource : public Component {
public:
    // Clip and loop can be given up front so playOnAwake has them when the node wakes.
    explicit AudioSource(std::shared_ptr<const AudioClip> clip = nullptr, bool loop = false)
        : clip_(std::move(clip)), loop_(loop) {}

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Restarts the source's own clip from its beginning.
    void play();
    // Stops the own clip and this source's one-shots.
    void stop();
    // Plays `clip` once at volume × volumeScale, over whatever is playing.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool canPlay(const AudioClip* clip, const char* what) const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    int voice_ = -1;
    double clipEndsAt_ = 0;
    double oneShotsEndAt_ = 0;
};

} // namespace engine
