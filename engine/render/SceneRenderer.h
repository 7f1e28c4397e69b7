#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class Runtime;

// Turns the active scenes into this frame's draw list: the main camera's
// sprites, then world-space canvases, then screen-space canvases.
void buildDrawList(Runtime& runtime, DrawList& out);

} // namespace engine
