/*
 * Turns a component's play and stop requests into calls on the runtime's shared audio object, and
 * keeps the end times that those calls return. The own clip sounds on one voice, reserved at the
 * first play and released on destruction, while each one-shot borrows its own. Whether the source
 * is playing is then just a comparison of the game clock with the two stored times.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
Audio& audio() { return Runtime::get().audio(); }
double now() { return Runtime::get().time().time(); }
} // namespace

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    audio().setVoiceLevel(voice_, volume_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    audio().setSourceMuted(this, mute_);
}

bool AudioSource::canPlay(const AudioClip* clip, const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::warn("AudioSource on '" + node().path() + "': cannot " + what + " while disabled");
        return false;
    }
    if (!clip) {
        Log::warn("AudioSource on '" + node().path() + "': " + what + " without a clip");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!canPlay(clip_.get(), "play")) return;
    // A negative number means no voice is reserved yet; later plays reuse the same one.
    if (voice_ < 0) voice_ = audio().reserveVoice(this);
    clipEndsAt_ = audio().play(voice_, this, {clip_, volume_, mute_, loop_, false}, node().name());
}

void AudioSource::stop() {
    audio().stopVoice(voice_);
    audio().stopOneShotsOf(this);
    clipEndsAt_ = oneShotsEndAt_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!canPlay(clip.get(), "play a one-shot")) return;
    // With volume 0.5 and scale 3 the product 1.5 is cut to 1.
    const float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    const int voice = audio().borrowVoice(this);
    // The latest end wins: a one-shot ending at 3.2 must not shorten one ending at 5.0.
    oneShotsEndAt_ = std::max(oneShotsEndAt_, audio().play(voice, this, {std::move(clip), volume, mute_, false, true}, node().name()));
}

bool AudioSource::isPlaying() const { return now() < std::max(clipEndsAt_, oneShotsEndAt_); }

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    // Stopping needs the voice number, so it comes before the release.
    stop();
    audio().releaseVoice(voice_);
    voice_ = -1;
}

} // namespace engine
