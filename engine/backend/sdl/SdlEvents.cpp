/*
 * Sorts SDL events into pointer calls on the Runtime's Input, quit requests and lifecycle
 * callbacks. Mouse and finger input share one pointer, so mouse events that SDL makes from touches
 * are dropped and the finger path reports them once. Window events reach the pause and focus logic
 * only when they come from this window. paused_ holds the last pause state and finger_ the finger
 * being followed, and both outlast a single event.
 */
#include "engine/backend/sdl/SdlEvents.h"

#include "engine/Runtime.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/Input.h"

namespace engine {

SdlEvents::SdlEvents(const SdlWindow& window) : window_(window) {}

void SdlEvents::handle(const SDL_Event& event, Runtime& runtime) {
    Input& input = runtime.input();
    // The renderer has already turned mouse positions into logical pixels.
    auto mouseAt = [&](int x, int y) { return window_.logicalToScreen(static_cast<float>(x), static_cast<float>(y)); };
    switch (event.type) {
    case SDL_QUIT: runtime.requestQuit(); break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) runtime.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == window_.id()) handleWindow(event.window);
        break;
    // Touches also arrive as synthetic mouse events; the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.pointerDown(mouseAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.pointerUp(mouseAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.pointerMove(mouseAt(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger, runtime); break;
    default: break;
    }
}

void SdlEvents::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: setPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: setPaused(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // An unset handler is skipped, as calling an empty std::function throws.
        if (lifecycle_.onFocus) lifecycle_.onFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    default: break;
    }
}

void SdlEvents::handleFinger(const SDL_TouchFingerEvent& event, Runtime& runtime) {
    // The first finger down claims finger_ and keeps it until it lifts. A second finger is dropped
    // by the next check, and it does not take over when the first one lifts.
    if (event.type == SDL_FINGERDOWN && !finger_) finger_ = event.fingerId;
    if (!finger_ || *finger_ != event.fingerId) return; // the game follows a single pointer
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    Vec2 at = window_.windowToScreen(event.x * w, event.y * h);
    Input& input = runtime.input();
    if (event.type == SDL_FINGERDOWN) input.pointerDown(at);
    else if (event.type == SDL_FINGERMOTION) input.pointerMove(at);
    else {
        input.pointerUp(at);
        finger_.reset();
    }
}

void SdlEvents::setPaused(bool paused) {
    // Minimised and hidden both ask for a pause; only a real change calls a handler.
    if (paused == paused_) return;
    // Stored before the handler runs, so the handler already sees the new value from paused().
    paused_ = paused;
    auto& handler = paused ? lifecycle_.onPause : lifecycle_.onResume;
    if (handler) handler();
}

} // namespace engine
