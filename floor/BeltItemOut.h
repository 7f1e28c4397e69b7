#pragma once
#include "floor/BeltItemBase.h"

// A product: sold at the line's end for the normal price.
class BeltItemOut : public BeltItemBase {
public:
    void powVelocity(float v) override;
    void sell() override;
};
