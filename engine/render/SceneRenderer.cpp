#include "engine/render/SceneRenderer.h"

namespace engine {

void buildDrawList(Runtime&, DrawList& out) { out.clear(); }

} // namespace engine
