#pragma once
#include <memory>

#include "engine/render/Material.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

namespace CommonWorkFlow {

// The greyed, disabled look. Every caller shares two grey materials (one for
// images and sprites, one for labels), made on first use, so greying never
// allocates afterwards. Setting a widget's material back to none restores it.
class ImageGrey {
public:
    // The grey look's program name, as game content knows it.
    static constexpr const char* ShaderGrey = "Sprites/ImageGrey";

    static void OnImageGrey(engine::Image* image);
    static void OnSpriteGrey(engine::SpriteRenderer* spriteRenderer);
    // Sprite renderers are the only world renderers there are.
    static void OnRendererGrey(engine::SpriteRenderer* renderer) { OnSpriteGrey(renderer); }
    static void OnTextGrey(engine::Text* text);
    static const std::shared_ptr<engine::Material>& GetMaterial();
    static const std::shared_ptr<engine::Material>& GetTextMaterial();
    // The shared materials are fixed; replacing them is not offered.
    static void SetMaterial(const std::shared_ptr<engine::Material>&) {}

private:
    static std::shared_ptr<engine::Material> makeGrey();
    static inline std::shared_ptr<engine::Material> _mat;
    static inline std::shared_ptr<engine::Material> _texMat;
};

} // namespace CommonWorkFlow
