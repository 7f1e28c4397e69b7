#include "engine/render/Material.h"

#include <map>

namespace engine {

std::shared_ptr<Material> Material::named(const std::string& name) {
    static std::map<std::string, std::weak_ptr<Material>> live;
    if (auto found = live[name].lock()) return found;
    auto made = std::make_shared<Material>(name);
    live[name] = made;
    return made;
}

Vec2 Material::applyTo(Vec2 uv) const {
    // Tiling and offset work bottom-up; draw lists count v from the top.
    const float up = 1 - uv.y;
    return {uv.x * textureScale_.x + textureOffset_.x, 1 - (up * textureScale_.y + textureOffset_.y)};
}

} // namespace engine
