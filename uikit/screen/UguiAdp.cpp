/*
 * Reshapes the rectangle once in awake(), and only for Screen_Pad; other classes keep the authored
 * layout.
 */
#include "uikit/screen/UguiAdp.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "uikit/screen/DeviceUtil.h"

namespace CommonWorkFlow {

void UguiAdp::awake() {
    if (DeviceUtil::screenType() != ScreenType::Screen_Pad) return;
    auto* rect = getComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::warn("UguiAdp on '" + node().path() + "' has no RectTransform");
        return;
    }
    rect->setAnchors({0.5f, 0}, {0.5f, 1});
    rect->setPivot({0.5f, 0.5f});
    // The width is set after the anchors because it is worked out against the ones in force.
    rect->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 1080);
}

} // namespace CommonWorkFlow
