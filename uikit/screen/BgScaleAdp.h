#pragma once
#include "engine/scene/Component.h"

namespace CommonWorkFlow {

// On the background: enlarged on 2:1 and taller screens so it still covers them.
class BgScaleAdp : public engine::Component {
protected:
    void start() override;
};

} // namespace CommonWorkFlow
