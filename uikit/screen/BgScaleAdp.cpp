#include "uikit/screen/BgScaleAdp.h"

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/scene/Node.h"
#include "uikit/screen/DeviceUtil.h"

namespace CommonWorkFlow {

void BgScaleAdp::start() {
    if (DeviceUtil::screenType() != ScreenType::Screen_2k) return;
    const engine::Device& device = engine::Runtime::get().device();
    // Whole-number division on purpose: every screen of this class up to 3:1
    // gets the same factor, 2 / 1.777.
    const int q = device.screenHeight() / device.screenWidth();
    node().setLocalScale(node().localScale() * (static_cast<float>(q) / 1.777f));
}

} // namespace CommonWorkFlow
