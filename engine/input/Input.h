#pragma once
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Runtime;

// One pointer (the mouse, or the first touch) in screen pixels, origin
// bottom-left, y up. The backend (or the test driver) feeds events; the rest
// of the frame reads them.
class Input {
public:
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind;
        Vec2 position;
    };

    explicit Input(Runtime& runtime);
    ~Input();

    // Feeding side: events arrive between beginFrame and the frame's UI pass.
    // Events fed at any other time (between frames, or after the UI pass)
    // are queued and belong to the next frame.
    void beginFrame();
    // Called by the UI pass once it has read the frame's events.
    void closeFrameEvents() { open_ = false; }
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);

    // Reading side (index 0 only: the game uses a single pointer).
    bool getMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
    bool getMouseButton(int button) const { return button == 0 && held_; }
    bool getMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
    Vec2 mousePosition() const { return position_; }
    int touchCount() const { return held_ ? 1 : 0; }
    const std::vector<PointerEvent>& frameEvents() const { return events_; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

private:
    void feed(PointerEvent event);
    void apply(const PointerEvent& event);

    std::vector<PointerEvent> events_;
    std::vector<PointerEvent> queued_;
    bool open_ = false;
    Vec2 position_{};
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool multiTouch_ = true;
};

} // namespace engine
