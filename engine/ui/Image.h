#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one) stretched over its rectangle;
// filled images show only part of it, for bars and gauges; sliced images keep
// the sprite's border unscaled, so a small panel stretches to any size with
// its corners as painted.
class Image : public Graphic, public Fillable {
public:
    enum class Type { Simple, Filled, Sliced };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    float fillAmount() const override { return fillAmount_; }
    void setFillAmount(float amount) override;
    // See DrawQuad::fillOrigin for the meaning per method.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void populate(const UiDrawItem& item, DrawList& out) const override;

private:
    Rect drawnRect(Rect r) const;
    // The quad's colour, grey and clip, and the sprite's texture.
    DrawQuad quad(const UiDrawItem& item) const;
    void populateSliced(const UiDrawItem& item, Rect r, DrawList& out) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

} // namespace engine
