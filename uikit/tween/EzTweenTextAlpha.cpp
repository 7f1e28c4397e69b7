/*
 * Finds the label on demand and logs an error when a play or a capture of the start values meets
 * an object without one.
 */
#include "uikit/tween/EzTweenTextAlpha.h"

#include "engine/log/Log.h"

namespace CommonWorkFlow {

engine::Text* EzTweenTextAlpha::text() {
    if (!_text) _text = getComponent<engine::Text>();
    return _text.get();
}

void EzTweenTextAlpha::playWithoutTarget(bool) { engine::Log::error("当前游戏对象不存在 Text 请检查"); }

void EzTweenTextAlpha::captureWithoutTarget() {
    engine::Log::error("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置");
}

} // namespace CommonWorkFlow
