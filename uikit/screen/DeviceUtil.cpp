/*
 * Sorts a screen by its height over width and derives scale answers from the same ratio. The
 * instance methods pass the device's current size to the static ones, while screenType() prefers
 * the class stored by the live instance, so a later change of size shows there only after
 * setScreenType() runs again.
 */
#include "uikit/screen/DeviceUtil.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace CommonWorkFlow {

namespace {

// Height over width in single precision, as the classes are defined.
float aspect(int width, int height) { return static_cast<float>(height) / static_cast<float>(width); }

engine::Device& device() { return engine::Runtime::get().device(); }

} // namespace

ScreenType DeviceUtil::screenType() {
    if (instance) return instance->curScreenType;
    return classify(device().screenWidth(), device().screenHeight());
}

void DeviceUtil::awake() {
    instance = this;
    setScreenType();
}

void DeviceUtil::onDestroy() {
    // Another instance may have taken over the pointer in its own awake(), so only the one still
    // registered may clear it.
    if (instance == this) instance = nullptr;
}

void DeviceUtil::setScreenType() { curScreenType = classify(device().screenWidth(), device().screenHeight()); }

float DeviceUtil::getScreenScale() const { return getScreenScale(device().screenWidth(), device().screenHeight()); }

bool DeviceUtil::isSpecialScreen_2k() const {
    return isSpecialScreen_2k(device().screenWidth(), device().screenHeight());
}

ScreenType DeviceUtil::classify(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Log::warn("DeviceUtil: odd screen " + std::to_string(width) + "x" + std::to_string(height) +
                          ", taken as standard");
        return ScreenType::Screen_Standard;
    }
    const float ratio = aspect(width, height);
    // The lower bound is compared in double precision: 1.7f lies just above 1.7,
    // so a screen of exactly 17:10 is standard.
    if (static_cast<double>(ratio) > 1.7 && ratio < 2.0f) return ScreenType::Screen_Standard;
    // Examples: 1080x1920 gives 1.78 and is standard, 1080x2160 gives exactly 2 and lands here,
    // 1536x2048 gives 1.33 and falls through to the pad class.
    if (ratio >= 2.0f) return ScreenType::Screen_2k;
    return ScreenType::Screen_Pad;
}

float DeviceUtil::getScreenScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    // 1080x2160 gives 1.778 / 2, about 0.89.
    return 1.7777778f / aspect(width, height);
}

bool DeviceUtil::isSpecialScreen_2k(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const float ratio = aspect(width, height);
    // The upper bound is exclusive: 1080x2280 (2.11) qualifies, 1080x2340 (2.167) does not.
    return ratio >= 2.0f && ratio < 2.1653333f;
}

} // namespace CommonWorkFlow
