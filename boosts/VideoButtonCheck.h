#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// Once a second, on the game state's scheduler under a fixed key, a video
// button is made pressable and drawn normally exactly while a rewarded video
// is ready (and what else the button needs holds), and greyed otherwise.
class VideoButtonCheck {
public:
    explicit VideoButtonCheck(std::string key) : key_(std::move(key)) {}
    ~VideoButtonCheck() { stop(); }

    // Checks at once, then every second until stopped.
    void start(engine::Button* button, std::function<bool()> alsoNeeded = nullptr);
    void stop();
    const std::string& key() const { return key_; }

private:
    void check();

    std::string key_;
    engine::Ref<engine::Button> button_;
    std::function<bool()> alsoNeeded_;
    bool running_ = false;
};
