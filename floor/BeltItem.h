#pragma once
#include "floor/BeltItemBase.h"

// A raw item: rides the first belt and turns into a product (or a waiting
// event or gift item) past the conversion point.
class BeltItem : public BeltItemBase {
public:
    engine::Routine checkOut() override;
};
