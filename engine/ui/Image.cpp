/*
 * Turns an image into draw quads: one for simple and filled images, up to nine for sliced ones.
 * populate() first fits the rectangle to the sprite's proportions if asked, then maps its corners
 * to the screen through the item. The setters replace or refuse bad fill values, so drawing uses
 * the fields as they are.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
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
    // The range depends on the method at the time of the call, so set the method first: origin 3
    // is kept for Radial360 but becomes 0 for the others.
    const int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
    if (origin < 0 || origin >= count) {
        Log::warn("Image: fill origin " + std::to_string(origin) + " is out of range; using 0");
        origin = 0;
    }
    fillOrigin_ = origin;
}

Rect Image::drawnRect(Rect r) const {
    // Sizes that would make either ratio below meaningless, or divide by zero, leave the rectangle
    // as it is.
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.height <= 0)
        return r;
    const float aspect = sprite_->rect.width / sprite_->rect.height;
    const Vec2 c = r.center();
    // The side that is too long shrinks around the centre: a square sprite in a 200 by 100
    // rectangle is drawn 100 by 100, 50 in from the left.
    if (r.width / r.height > aspect) r.width = r.height * aspect;
    else r.height = r.width / aspect;
    return {c.x - r.width / 2, c.y - r.height / 2, r.width, r.height};
}

DrawQuad Image::quad(const UiDrawItem& item) const {
    DrawQuad q;
    if (sprite_) applySpriteUv(*sprite_, q);
    q.color = drawColor();
    q.grey = grey();
    q.clip = item.clip;
    return q;
}

namespace {

// Where the two inner cuts fall along one side of `length` for borders `a`
// and `b`: both shrink by the same factor when they would overlap.
std::array<float, 4> cuts(float start, float length, float a, float b) {
    // Borders 20 and 40 on a length of 30 scale by 0.5, so both cuts land at 10 and the middle
    // part vanishes.
    const float scale = a + b > length ? length / (a + b) : 1;
    return {start, start + a * scale, start + length - b * scale, start + length};
}

} // namespace

void Image::populateSliced(const UiDrawItem& item, Rect r, DrawList& out) const {
    const Sprite& s = *sprite_;
    const SpriteBorder& b = s.border;
    // Falls back to 1 so the divisions below hold without a texture or with an empty one.
    const float tw = s.texture && s.texture->width > 0 ? static_cast<float>(s.texture->width) : 1;
    const float th = s.texture && s.texture->height > 0 ? static_cast<float>(s.texture->height) : 1;
    // Border sizes are used unscaled as lengths in the rectangle, which keeps the corners at their
    // own size.
    const auto xs = cuts(r.x, r.width, b.left, b.right);
    const auto ys = cuts(r.y, r.height, b.bottom, b.top); // up the screen
    // The same cuts in the texture, whose rows run down from the top.
    const auto us = cuts(s.rect.x, s.rect.width, b.left, b.right);
    const auto vs = cuts(s.rect.y, s.rect.height, b.top, b.bottom);
    const DrawQuad base = quad(item);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            // Drops parts with no area, such as the edges of a zero border.
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            DrawQuad q = base;
            const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) q.corners[i] = item.toScreen(local[i]);
            // Rows count up the screen but v runs down the texture, so row 0 takes vs[2] to vs[3],
            // the sprite's bottom band.
            q.uvMin = {us[col] / tw, vs[2 - row] / th};
            q.uvMax = {us[col + 1] / tw, vs[3 - row] / th};
            out.commands.emplace_back(std::move(q));
        }
}

void Image::populate(const UiDrawItem& item, DrawList& out) const {
    const Rect r = drawnRect(item.rect);
    // A sliced image without a sprite has no border to cut by and is drawn as one plain quad.
    if (type_ == Type::Sliced && sprite_) {
        populateSliced(item, r, out);
        return;
    }
    DrawQuad q = quad(item);
    const Vec2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) q.corners[i] = item.toScreen(local[i]);
    if (type_ == Type::Filled) {
        q.fill = fillMethod_;
        q.fillAmount = fillAmount_;
        q.fillOrigin = fillOrigin_;
        q.fillClockwise = fillClockwise_;
    }
    out.commands.emplace_back(std::move(q));
}

} // namespace engine
