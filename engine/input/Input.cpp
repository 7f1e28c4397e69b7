#include "engine/input/Input.h"

namespace engine {

Input::Input(Runtime&) {}
Input::~Input() = default;

void Input::beginFrame() {
    events_.clear();
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
}

void Input::pointerDown(Vec2 screen) {
    events_.push_back({PointerEvent::Kind::Down, screen});
    position_ = screen;
    held_ = true;
    pressedThisFrame_ = true;
}

void Input::pointerMove(Vec2 screen) {
    events_.push_back({PointerEvent::Kind::Move, screen});
    position_ = screen;
}

void Input::pointerUp(Vec2 screen) {
    events_.push_back({PointerEvent::Kind::Up, screen});
    position_ = screen;
    held_ = false;
    releasedThisFrame_ = true;
}

} // namespace engine
