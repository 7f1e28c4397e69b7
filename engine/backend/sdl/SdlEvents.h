#pragma once
#include <functional>
#include <optional>

#include <SDL_events.h>

namespace engine {

class Runtime;
class SdlWindow;

// Turns SDL events into engine input and app lifecycle calls. The mouse and
// the first finger down act as the one pointer, in screen pixels.
class SdlEvents {
public:
    struct Lifecycle {
        std::function<void()> onPause;      // minimised or hidden
        std::function<void()> onResume;     // restored or shown again
        std::function<void(bool)> onFocus;  // focus gained (true) or lost
    };

    explicit SdlEvents(const SdlWindow& window);

    void handle(const SDL_Event& event, Runtime& runtime);
    void setLifecycle(Lifecycle lifecycle) { lifecycle_ = std::move(lifecycle); }
    bool paused() const { return paused_; }

    // The page's own visibility event, which comes before SDL's (engine/backend/web).
    void setHidden(bool hidden) { setPaused(hidden); }

private:
    void handleWindow(const SDL_WindowEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event, Runtime& runtime);
    void setPaused(bool paused);

    const SdlWindow& window_;
    Lifecycle lifecycle_;
    bool paused_ = false;
    std::optional<SDL_FingerID> finger_; // the finger that is the pointer
};

} // namespace engine
