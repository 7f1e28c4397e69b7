/*
 * Turns the scroll content's anchored y into a height for the main camera, using the range and
 * camera that awake stored.
 */
#include "floor/DropCameraScroll.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void DropCameraScroll::awake() {
    if (auto* scroll = getComponent<engine::ScrollRect>()) scroll->onValueChanged.addListener([this](float) { onValueChanged(); });
    tempMin = D_value = 24542;
    tempMax = static_cast<float>(engine::Runtime::get().options().screenHeight);
    D_value_top = MaxTop - NormalTop;
    mainCamera = engine::Camera::main();
    _caneraVec = {0, 0, 0};
}

void DropCameraScroll::onValueChanged() {
    auto* scroll = getComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !mainCamera) return;
    const float a = content->anchoredPosition().y / D_value;
    // The height is NormalTop + D_value_top * (1 - a * a). With tops of 97 and 0, a = 0 gives 97,
    // 0.5 gives 72.75 and 1 gives 0, so the camera falls slowly at first.
    _caneraVec.y = NormalTop + (D_value_top - a * (D_value_top * a));
    mainCamera->node().setPosition(_caneraVec);
}
