/*
 * Shares a fixed table of voices between sources that reserve one for their own clip and one-shots
 * that borrow one briefly. A source first gets a voice index from reserveVoice or borrowVoice,
 * then passes it to play, which fills the voice, logs the sound and tells the output if there is
 * one. Whether a voice is busy is worked out from the game clock, so the bookkeeping needs no
 * reply from the output.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <limits>

#include "engine/Runtime.h"
#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

Audio::Audio(Runtime& runtime) : runtime_(runtime) {}
Audio::~Audio() = default;

void Audio::registerClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->name.empty()) {
        Log::error("Audio: a clip needs a name");
        return;
    }
    std::string name = clip->name;
    // A clip registered under a known name replaces the old one; voices already playing the old
    // clip keep it alive through their own pointer.
    clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AudioClip> Audio::clip(std::string_view name) const {
    const auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Log::warn("Audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

void Audio::setOutput(AudioOutput* output) {
    output_ = output;
    // Only loops are started again below; a one-time sound under way is not resent. Muted loops
    // are sent too, at volume 0, so unmuting needs just a level change.
    if (!output_) return;
    for (int i = 0; i < kVoiceCount; ++i)
        if (const Voice& v = voices_[i]; v.loop && sounding(v)) output_->play(i, v.clip, effectiveVolume(v), true);
}

void Audio::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyLevels();
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    applyLevels();
}

std::size_t Audio::playCount(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(history_.begin(), history_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

double Audio::now() const { return runtime_.time().time(); }

// Nothing clears a voice when its clip runs out; this test simply turns false. A 2 s clip started
// at 10 sounds until just before 12.
bool Audio::sounding(const Voice& v) const { return v.clip && (v.loop || now() < v.endsAt); }

// The stored volume is left alone by muting, so unmuting restores it. Master 0.5 with a voice at
// 0.8 gives 0.4.
float Audio::effectiveVolume(const Voice& v) const { return muted_ || v.muted ? 0.0f : masterVolume_ * v.volume; }

Audio::Voice* Audio::voiceAt(int voice) { return voice >= 0 && voice < kVoiceCount ? &voices_[voice] : nullptr; }

void Audio::applyLevel(int voice) {
    if (output_ && sounding(voices_[voice])) output_->setVolume(voice, effectiveVolume(voices_[voice]));
}

void Audio::applyLevels() {
    for (int i = 0; i < kVoiceCount; ++i) applyLevel(i);
}

int Audio::idleOrOldestOneShot() const {
    int oldest = -1;
    for (int i = 0; i < kVoiceCount; ++i) {
        const Voice& v = voices_[i];
        if (v.reserved) continue;
        // The first idle voice ends the search; the oldest is used only when every unreserved
        // voice is sounding. The result is -1 when all are reserved.
        if (!sounding(v)) return i;
        if (oldest < 0 || v.startOrder < voices_[oldest].startOrder) oldest = i;
    }
    return oldest;
}

int Audio::reserveVoice(const AudioSource* owner) {
    const int voice = idleOrOldestOneShot();
    if (voice < 0) {
        Log::warn("Audio: all " + std::to_string(kVoiceCount) + " voices are kept by sources; this one stays silent");
        return -1;
    }
    // The voice may still carry a one-shot, which is cut off here.
    stopVoice(voice);
    voices_[voice].reserved = true;
    voices_[voice].owner = owner;
    return voice;
}

void Audio::releaseVoice(int voice) {
    if (Voice* v = voiceAt(voice)) {
        // Stop before the reset: once the clip is wiped, the output would no longer be told.
        stopVoice(voice);
        *v = Voice{};
    }
}

int Audio::borrowVoice(const AudioSource* owner) {
    const int voice = idleOrOldestOneShot();
    if (voice < 0) return -1;
    if (sounding(voices_[voice])) Log::debug("Audio: one-shot cuts off the oldest one on voice " + std::to_string(voice));
    stopVoice(voice);
    // `reserved` stays false, so the voice can be taken again as soon as the sound ends.
    voices_[voice].owner = owner;
    return voice;
}

double Audio::play(int voice, const AudioSource* owner, const Sound& sound, std::string_view sourceName) {
    // The clip must not be null. The end time is worked out even for voice -1, so a silent sound
    // lasts as long as an audible one.
    const double endsAt = sound.loop ? kForever : now() + sound.clip->seconds();
    PlayRecord record{sound.clip->name, runtime_.time().frameCount(), now(), std::string(sourceName), 0,
                      sound.loop, sound.oneShot};
    if (Voice* v = voiceAt(voice)) {
        v->owner = owner;
        v->clip = sound.clip;
        v->endsAt = endsAt;
        v->loop = sound.loop;
        v->volume = sound.volume;
        v->muted = sound.muted;
        // A counter rather than the time, so sounds started in the same frame still have an order.
        v->startOrder = ++startCounter_;
        record.volume = effectiveVolume(*v);
        if (output_) output_->play(voice, sound.clip, record.volume, sound.loop);
    }
    history_.push_back(std::move(record));
    // The 257th record pushes out the first, so playCount covers just the sounds still kept.
    if (history_.size() > kHistoryLimit) history_.pop_front();
    return endsAt;
}

void Audio::stopVoice(int voice) {
    Voice* v = voiceAt(voice);
    if (!v || !v->clip) return;
    // Asked before the clip is cleared, since sounding() depends on it. A sound that has already
    // run out needs no stop.
    if (output_ && sounding(*v)) output_->stop(voice);
    v->clip = nullptr;
    v->loop = false;
    v->endsAt = 0;
    // A reserved voice stays with its source between sounds.
    if (!v->reserved) v->owner = nullptr;
}

void Audio::stopOneShotsOf(const AudioSource* owner) {
    for (int i = 0; i < kVoiceCount; ++i)
        if (!voices_[i].reserved && voices_[i].owner == owner) stopVoice(i);
}

void Audio::setVoiceLevel(int voice, float volume) {
    if (Voice* v = voiceAt(voice)) {
        // Kept even while the voice is silent, but the next play() overwrites it with the sound's
        // own volume.
        v->volume = volume;
        applyLevel(voice);
    }
}

void Audio::setSourceMuted(const AudioSource* owner, bool muted) {
    for (int i = 0; i < kVoiceCount; ++i)
        if (voices_[i].owner == owner && voices_[i].clip) {
            // Covers the source's own voice and its one-shots alike; voices without a clip are
            // passed over, as play() sets the flag anew.
            voices_[i].muted = muted;
            applyLevel(i);
        }
}

bool Audio::voiceSounding(int voice) const {
    return voice >= 0 && voice < kVoiceCount && sounding(voices_[voice]);
}

} // namespace engine
