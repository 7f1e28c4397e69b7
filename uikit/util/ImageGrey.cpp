/*
 * Puts images, sprites and labels into the grey look. The widget calls skip null and fetch a
 * material through a getter, which builds it on the first request and returns the same object
 * afterwards.
 */
#include "uikit/util/ImageGrey.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CommonWorkFlow {

std::shared_ptr<engine::Material> ImageGrey::makeGrey() {
    auto material = std::make_shared<engine::Material>(ShaderGrey);
    material->setGrey(true);
    return material;
}

const std::shared_ptr<engine::Material>& ImageGrey::GetMaterial() {
    if (!_mat) _mat = makeGrey();
    return _mat;
}

// Separate from _mat, so editing the label material leaves images and sprites alone.
const std::shared_ptr<engine::Material>& ImageGrey::GetTextMaterial() {
    if (!_texMat) _texMat = makeGrey();
    return _texMat;
}

void ImageGrey::OnImageGrey(engine::Image* image) {
    if (image) image->setMaterial(GetMaterial());
}

void ImageGrey::OnSpriteGrey(engine::SpriteRenderer* spriteRenderer) {
    if (spriteRenderer) spriteRenderer->setMaterial(GetMaterial());
}

void ImageGrey::OnTextGrey(engine::Text* text) {
    if (text) text->setMaterial(GetTextMaterial());
}

} // namespace CommonWorkFlow
