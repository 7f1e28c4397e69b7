/*
 * Wraps a running offset with fmod and writes it to local x; a non-positive period leaves the node
 * still.
 */
#include "content/art/StripScroll.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

void StripScroll::update() {
    if (period_ <= 0) return;
    offset_ = std::fmod(offset_ + speed_ * engine::Runtime::get().time().unscaledDeltaTime(), period_);
    const engine::Vec3 at = node().localPosition();
    node().setLocalPosition({offset_ - period_ / 2, at.y, at.z});
}
