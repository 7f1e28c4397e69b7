#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/SpriteUv.h"

namespace engine {

void Image::setFillMethod(FillMethod method) {
    if (method == FillMethod::None) {
        Log::warn("Image: a filled image needs a fill method; keeping the current one");
        return;
    }
    fillMethod_ = method;
}

void Image::setFillAmount(float amount) {
    // NaN (a 0/0 ratio from a caller) reads as empty rather than poisoning the draw.
    fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

void Image::setFillOrigin(int origin) {
    const int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
    if (origin < 0 || origin >= count) {
        Log::warn("Image: fill origin " + std::to_string(origin) + " is out of range; using 0");
        origin = 0;
    }
    fillOrigin_ = origin;
}

Rect Image::drawnRect(Rect r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.height <= 0)
        return r;
    const float aspect = sprite_->rect.width / sprite_->rect.height;
    const Vec2 c = r.center();
    if (r.width / r.height > aspect) r.width = r.height * aspect;
    else r.height = r.width / aspect;
    return {c.x - r.width / 2, c.y - r.height / 2, r.width, r.height};
}

void Image::populate(const UiDrawItem& item, DrawList& out) const {
    const Rect r = drawnRect(item.rect);
    DrawQuad q;
    const Vec2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) q.corners[i] = item.toScreen(local[i]);
    if (sprite_) applySpriteUv(*sprite_, q);
    q.color = drawColor();
    q.grey = grey();
    q.clip = item.clip;
    if (type_ == Type::Filled) {
        q.fill = fillMethod_;
        q.fillAmount = fillAmount_;
        q.fillOrigin = fillOrigin_;
        q.fillClockwise = fillClockwise_;
    }
    out.commands.emplace_back(std::move(q));
}

} // namespace engine
