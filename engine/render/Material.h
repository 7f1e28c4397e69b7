#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {

// Drawing settings shared by every renderer that uses the same material, so
// scrolling one belt material's texture offset scrolls all belts that use it.
class Material {
public:
    // The live material of that name, created on first use. A name is only
    // remembered while something holds its material.
    static std::shared_ptr<Material> named(const std::string& name);
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // In texture units, y up as artists think of it: (0.5, 0) shows the texture
    // shifted half its width to the left. The texture repeats beyond its edges.
    Vec2 textureOffset() const { return textureOffset_; }
    void setTextureOffset(Vec2 offset) { textureOffset_ = offset; }
    // Tiling: (2, 1) repeats the texture twice across.
    Vec2 textureScale() const { return textureScale_; }
    void setTextureScale(Vec2 scale) { textureScale_ = scale; }
    // Desaturated look (disabled widgets).
    bool grey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }

    // Maps a texture coordinate (origin top-left, as in DrawQuad) through tiling and offset.
    Vec2 applyTo(Vec2 uv) const;

private:
    std::string name_;
    Vec2 textureOffset_{0, 0};
    Vec2 textureScale_{1, 1};
    bool grey_ = false;
};

} // namespace engine
