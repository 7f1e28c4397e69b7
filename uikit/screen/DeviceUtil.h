#pragma once
#include "engine/scene/Component.h"
#include "uikit/screen/ScreenType.h"

namespace CommonWorkFlow {

// Classifies the screen's shape once, when created, for the adapters and the
// factory floor. The statics taking a size answer for any screen.
class DeviceUtil : public engine::Component {
public:
    static DeviceUtil* getInst() { return instance; }
    // The live instance's class, or the device screen's when there is none.
    static ScreenType screenType();

    void setScreenType();
    // 16:9 over the screen's height / width: below 1 on screens taller than 16:9.
    float getScreenScale() const;
    bool isSpecialScreen_2k() const;

    static ScreenType classify(int width, int height);
    static float getScreenScale(int width, int height);
    static bool isSpecialScreen_2k(int width, int height);

    static inline DeviceUtil* instance = nullptr;
    ScreenType curScreenType = ScreenType::Screen_Standard;

protected:
    void awake() override;
    void onDestroy() override;
};

} // namespace CommonWorkFlow
