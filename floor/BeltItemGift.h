#pragma once
#include "floor/BeltItemBase.h"

// A gift item: sells for six times the price.
class BeltItemGift : public BeltItemBase {
public:
    void powVelocity(float v) override;
    void sell() override;
};
