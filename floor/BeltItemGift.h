#pragma once
#include "floor/BeltItemBase.h"

// A gift item: sells for `kSaleScale` times the price.
class BeltItemGift : public BeltItemBase {
public:
    static constexpr int kSaleScale = 6;

    void powVelocity(float v) override;
    void sell() override;
};
