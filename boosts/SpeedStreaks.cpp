/*
 * Moves each child to the right at its own random speed; past the right edge it returns to the
 * left with a new height and speed. awake draws the speeds, which update matches to children by
 * index.
 */
#include "boosts/SpeedStreaks.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::RectTransform* rectOf(const engine::Node& n) { return n.getComponent<engine::RectTransform>(); }
} // namespace

void SpeedStreaks::awake() {
    speeds_.assign(node().childCount(), 0);
    for (std::size_t i = 0; i < speeds_.size(); ++i) respawn(i, true);
}

void SpeedStreaks::setOn(bool on) { node().setActive(on); }

bool SpeedStreaks::isOn() const { return node().activeSelf(); }

void SpeedStreaks::respawn(std::size_t i, bool anywhere) {
    speeds_[i] = random_.range(minSpeed, maxSpeed);
    if (engine::RectTransform* rect = rectOf(*node().child(i))) {
        // The first placement spreads the streaks over the whole width, so they do not enter as
        // one front.
        const float x = anywhere ? random_.range(-halfWidth, halfWidth) : -halfWidth;
        rect->setAnchoredPosition({x, random_.range(-halfHeight, halfHeight)});
    }
}


void SpeedStreaks::update() {
    const float dt = engine::Runtime::get().time().deltaTime();
    // The second bound covers children removed since awake.
    for (std::size_t i = 0; i < speeds_.size() && i < node().childCount(); ++i) {
        engine::RectTransform* rect = rectOf(*node().child(i));
        if (!rect) continue;
        engine::Vec2 at = rect->anchoredPosition();
        at.x += speeds_[i] * dt;
        if (at.x > halfWidth) respawn(i, false);
        else rect->setAnchoredPosition(at);
    }
}
