/*
 * Plays the game's sound effects and its background music under one saved on/off setting.
 * loadClips registers the clips by name and must run before create, which looks them up once and
 * stores them in the component. start reads the setting, and CloseMusice changes it; both go
 * through followSetting to start or stop the music. Effects check soundOpen themselves in
 * playSound.
 */
#include "platform/MusicControl.h"

#include <array>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "platform/WavReader.h"

namespace {

constexpr std::string_view kSoundOpen = "soundOpen";
constexpr std::string_view kMusicClip = "bgm";
constexpr float kMusicVolume = 0.6f; // under the effects
// The order is tied to the slots array in create, which pairs names and members by index.
constexpr std::array<std::string_view, 10> kClipNames = {"fashe",  "huishou",     "pengzhuang", "xiaohui",   "thunder",
                                                         "dogEat", "buttonClick", "timeDown",   "scoreRoll", "getGold"};

engine::Runtime& runtime() { return engine::Runtime::get(); }

} // namespace

void MusicControl::loadClips(const std::filesystem::path& dir) {
    engine::Audio& audio = runtime().audio();
    const bool heard = !runtime().options().headless; // headless only the clips' lengths count
    // A clip that cannot be read is left unregistered, and loading goes on with the next.
    for (std::string_view name : kClipNames)
        if (auto clip = WavReader::read(dir / (std::string(name) + ".wav"), std::string(name), heard))
            audio.registerClip(clip);
    if (auto clip = WavReader::read(dir / (std::string(kMusicClip) + ".wav"), std::string(kMusicClip), heard))
        audio.registerClip(clip);
}

MusicControl* MusicControl::create(engine::Node* parent) {
    engine::Audio& audio = runtime().audio();
    engine::Node* node = engine::Node::create("MusicControl", parent);
    // This source plays the effects. The music has its own on a child node, so stopping it leaves
    // effects alone, and getComponent in start finds this one.
    node->addComponent<engine::AudioSource>()->setPlayOnAwake(false);
    engine::Node* music = engine::Node::create("Bgm", node);
    auto* bgm = music->addComponent<engine::AudioSource>(audio.clip(kMusicClip), /*loop=*/true);
    bgm->setPlayOnAwake(false); // the sound setting decides at start
    bgm->setVolume(kMusicVolume);

    auto* player = node->addComponent<MusicControl>();
    // Entry i receives the clip named kClipNames[i], so entry 5 is dogEat in both. Change the two
    // lists together: a name without a slot here would make the loop read past the end.
    std::shared_ptr<const engine::AudioClip>* slots[] = {&player->fashe,   &player->huishou,     &player->pengzhuang,
                                                          &player->xiaohui, &player->thunder,     &player->dogEat,
                                                          &player->buttonClick, &player->timeDown, &player->scoreRoll,
                                                          &player->getGold};
    for (std::size_t i = 0; i < kClipNames.size(); ++i) *slots[i] = audio.clip(kClipNames[i]);
    player->bgm = bgm;
    return player;
}

void MusicControl::start() {
    inst = this;
    audioSource = getComponent<engine::AudioSource>();
    soundOpen = runtime().prefs().getIntWithin(kSoundOpen, 0, 1, 1) == 1;
    // The music source does not play on awake, so this call is what starts the music.
    followSetting();
}

void MusicControl::followSetting() {
    engine::AudioSource* music = bgm.get();
    if (!music) return;
    if (!soundOpen) {
        music->stop();
    } else if (!music->isPlaying()) {
        music->play();
    }
}

// Passing true turns sound on and false turns it off. The setting covers effects as well as music,
// though an effect already playing is not stopped here.
void MusicControl::CloseMusice(bool ison) {
    engine::Prefs& prefs = runtime().prefs();
    prefs.setInt(kSoundOpen, ison ? 1 : 0);
    soundOpen = prefs.getInt(kSoundOpen, 1) == 1;
    followSetting();
}

void MusicControl::playSound(soundType type) {
    // Tested before the throttle, so muted sounds do not use up places in the window.
    if (!soundOpen) return;
    if (type == soundType::pengzhuang || type == soundType::thunder) {
        // Bursts of knocks and thunder share one short window, so a pile-up stays a few sounds.
        const float now = static_cast<float>(runtime().time().time());
        // Walks backwards because erase shifts the later entries down; going forwards would skip
        // the one after each removal.
        for (std::size_t i = soundTimes.size(); i-- > 0;)
            if (now - soundTimes[i] > kThrottleSeconds) soundTimes.erase(soundTimes.begin() + static_cast<std::ptrdiff_t>(i));
        // A sound over the limit is dropped, not delayed. It is not recorded either, so refused
        // knocks do not prolong the silence.
        if (soundTimes.size() >= kThrottleCount) return;
        soundTimes.push_back(now);
    }
    const auto clip = clipFor(type);
    // clipFor gives null for the silent type, and audioSource is unset until start has run; either
    // way nothing plays.
    if (engine::AudioSource* source = audioSource.get(); clip && source) source->playOneShot(clip);
}

std::shared_ptr<const engine::AudioClip> MusicControl::clipFor(soundType type) const {
    switch (type) {
    case soundType::fashe: return fashe;
    case soundType::huishou: return huishou;
    case soundType::pengzhuang: return pengzhuang;
    case soundType::thunder: return thunder;
    case soundType::dogEat: return dogEat;
    case soundType::buttonClick: return buttonClick;
    case soundType::timeDown: return timeDown;
    case soundType::scoreRoll: return scoreRoll;
    case soundType::getGold: return getGold;
    case soundType::xiaohui: // has a clip, but the game keeps it silent
    default: return nullptr;
    }
}
