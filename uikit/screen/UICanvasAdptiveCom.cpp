/*
 * Chooses the canvas's match factor from the screen class once, in awake(), so a class that
 * changes later has no effect on it. SetCamera() is independent of the canvas and acts on
 * whichever camera is main when it is called.
 */
#include "uikit/screen/UICanvasAdptiveCom.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "uikit/screen/DeviceUtil.h"

namespace CommonWorkFlow {

void UICanvasAdptiveCom::awake() {
    auto* canvas = getComponent<engine::Canvas>();
    if (!canvas) {
        engine::Log::warn("UICanvasAdptiveCom on '" + node().path() + "' has no canvas");
        return;
    }
    canvas->setMatchWidthOrHeight(DeviceUtil::screenType() == ScreenType::Screen_Pad ? 1.0f : 0.5f);
}

void UICanvasAdptiveCom::SetCamera(float value) {
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->setOrthographicSize(value);
        return;
    }
    engine::Log::warn("UICanvasAdptiveCom: no main camera to size");
}

} // namespace CommonWorkFlow
