#pragma once
#include "floor/BeltItemBase.h"

// An event item: sells at the normal price, then opens its event's offer bar.
class BeltItemEvent : public BeltItemBase {
public:
    void powVelocity(float v) override;
    void startEvent() override;
    void sell() override;
};
