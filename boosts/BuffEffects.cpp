/*
 * Counts the running boosts of each kind and sends settings to the floor only when a count leaves
 * 0 or returns to it. Speed and production are undone by sending 0, the sell price by sending the
 * reciprocal of its factor. The super acceleration bypasses the counts and overwrites speed and
 * production, so reapplySettings has to follow endSuperAccelerate.
 */
#include "boosts/BuffEffects.h"

#include "core/Config.h"
#include "floor/BeltScroll.h"

namespace {
constexpr float kOwnValues = 0; // back to each line's upgrade values
} // namespace

void BuffEffects::apply(gameEventType type) {
    // A kind not seen before starts at 0, so only the step from 0 to 1 switches the effect on.
    if (running_[type]++ == 0) setOn(type, true);
}

void BuffEffects::undo(gameEventType type) {
    auto it = running_.find(type);
    // An undo without a matching apply is ignored; otherwise the count would go negative and the
    // next apply would not switch the effect on.
    if (it == running_.end() || it->second <= 0) return;
    if (--it->second == 0) setOn(type, false);
}

int BuffEffects::running(gameEventType type) const {
    auto it = running_.find(type);
    return it == running_.end() ? 0 : it->second;
}

void BuffEffects::setOn(gameEventType type, bool on) {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor) return;
    switch (type) {
    case gameEventType::virusAccelerate:
        floor->setSpeedScale(on ? Config::virusAccelerate_SpeedScale : kOwnValues, 0, true);
        break;
    case gameEventType::productivityAccelerate:
        floor->setProductivityScale(on ? Config::productivityAccelerate_speedScale : kOwnValues);
        floor->setSellPriceScale(on ? Config::productivityAccelerate_priceScale
                                    : 1.0f / Config::productivityAccelerate_priceScale);
        break;
    case gameEventType::mysteriousGift: floor->havaGiffBuff = on; break;
    case gameEventType::ads:
        floor->setSellPriceScale(on ? static_cast<float>(Config::bottomAds_priceScale)
                                    : 1.0f / static_cast<float>(Config::bottomAds_priceScale));
        break;
    default: break;
    }
}

void BuffEffects::reapplySettings() const {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor) return;
    // Price factors are left out on purpose: the super acceleration takes back only its own
    // factor, so sending a boost's factor again would count it twice.
    if (running(gameEventType::virusAccelerate) > 0) floor->setSpeedScale(Config::virusAccelerate_SpeedScale, 0, true);
    if (running(gameEventType::productivityAccelerate) > 0)
        floor->setProductivityScale(Config::productivityAccelerate_speedScale);
}

void BuffEffects::startSuperAccelerate() {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor) return;
    floor->setProductivityScale(Config::superAccelerate_productScale);
    floor->setSpeedScale(Config::superAccelerate_speedScale, 0, true);
    floor->setSellPriceScale(Config::superAccelerate_priceScale);
}

void BuffEffects::endSuperAccelerate() {
    BeltScroll* floor = BeltScroll::getInst();
    if (!floor) return;
    floor->setProductivityScale(kOwnValues);
    floor->setSpeedScale(kOwnValues, 0, true);
    floor->setSellPriceScale(1.0f / Config::superAccelerate_priceScale);
}
