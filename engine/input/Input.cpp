#include "engine/input/Input.h"

namespace engine {

Input::Input(Runtime& runtime) : runtime_(runtime) {}
Input::~Input() = default;
void Input::beginFrame() {}
} // namespace engine
