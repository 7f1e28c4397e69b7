#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Tinted.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its node's rectangle. Raycast targets block the
// pointer for whatever lies beneath them.
class Graphic : public Component, public Tinted {
public:
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // Drawn desaturated (the disabled look of buttons), by its own flag or a grey material.
    bool grey() const { return grey_ || (material_ && material_->grey()); }
    void setGrey(bool grey) { grey_ = grey; }
    // Shared drawing settings; none by default.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Set by a button or toggle targeting this graphic; multiplies the colour
    // when drawn without changing color().
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    Color drawColor() const { return color_ * tint_; }

    RectTransform& rectTransform();

    // Appends this graphic's draw commands.
    virtual void populate(const UiDrawItem& item, DrawList& out) const = 0;

protected:
    void awake() override;

private:
    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
    bool grey_ = false;
    std::shared_ptr<Material> material_;
};

} // namespace engine
