#pragma once
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// Once a second, on the game state's scheduler under a fixed key, a video
// button is made pressable and drawn normally exactly while a rewarded video
// is ready, and greyed otherwise.
class VideoButtonCheck {
public:
    explicit VideoButtonCheck(std::string key) : key_(std::move(key)) {}
    ~VideoButtonCheck() { stop(); }

    // Checks at once, then every second until stopped.
    void start(engine::Button* button);
    void stop();
    const std::string& key() const { return key_; }

private:
    void check();

    std::string key_;
    engine::Ref<engine::Button> button_;
    bool running_ = false;
};
