#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/soundType.h"

namespace engine {
class AudioSource;
class Node;
} // namespace engine

// The game scene's one sound player: effects on request, and the background
// music on or off with the player's sound setting ("soundOpen").
class MusicControl : public engine::Component {
public:
    static MusicControl* getInst() { return inst.get(); }

    void playSound(soundType type);
    void playSound(int type) { playSound(static_cast<soundType>(type)); }
    // The settings switch: true turns sound and music on, false off; remembered.
    void CloseMusice(bool ison);

    // Loads the clips named after the fields below, plus "bgm", from `dir`
    // (`<name>.wav`) into the engine's clip registry.
    static void loadClips(const std::filesystem::path& dir);
    // The player's scene object: this component with its effect source, and a
    // child "Bgm" with the looping music, clips taken from the registry.
    static MusicControl* create(engine::Node* parent = nullptr);

    std::shared_ptr<const engine::AudioClip> fashe, huishou, xiaohui, pengzhuang, thunder, dogEat, buttonClick,
        timeDown, scoreRoll, getGold;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> bgm;
    // Start times (game clock) of the recent throttled sounds.
    std::vector<float> soundTimes;
    bool soundOpen = true;

    // The throttled sounds share a window this long...
    static constexpr float kThrottleSeconds = 0.18f;
    // ...and at most this many of them start within it.
    static constexpr std::size_t kThrottleCount = 4;

protected:
    void start() override;

private:
    std::shared_ptr<const engine::AudioClip> clipFor(soundType type) const;
    void followSetting();

    inline static engine::Ref<MusicControl> inst;
};
