/*
 * Runs once at start: reads the line's id, writes its hue into the shared colour object, and gives
 * the body sprite one of four cached machine shapes in that hue.
 */
#include "content/floor/LineLook.h"

#include <array>
#include <string>

#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "floor/Engine.h"

namespace {
const std::shared_ptr<engine::Sprite>& machineArt(int kind) {
    static const std::array<std::shared_ptr<engine::Sprite>, 4> art{
        ShapeArt::machine("machine0", 0, 160, 150), ShapeArt::machine("machine1", 1, 160, 150),
        ShapeArt::machine("machine2", 2, 160, 150), ShapeArt::machine("machine3", 3, 160, 150)};
    return art[static_cast<std::size_t>(kind) % art.size()];
}
} // namespace

void LineLook::start() {
    const Engine* line = getComponent<Engine>();
    const int id = line && line->id > 0 ? line->id : 1;
    *hue = Palette::lineHue(id);
    if (engine::SpriteRenderer* look = body.get()) {
        look->setSprite(machineArt((id - 1) % 4));
        look->setColor(*hue);
    }
}
