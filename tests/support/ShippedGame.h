#pragma once
#include "config/BuildSettings.h"
#include "content/scenes/StartupScenes.h"
#include "engine/Runtime.h"
#include "platform/AnalyticsClient.h"
#include "platform/DesktopPlatform.h"
#include "platform/NativeSdk.h"
#include "tests/engine/storage/TempDataDir.h"

// The shipped game as `beltworks sim` boots it, for end-to-end tests.
namespace shippedgame {

inline engine::RuntimeOptions options(const testsupport::TempDataDir& data) {
    engine::RuntimeOptions o = data.options();
    o.assetsDir = BELTWORKS_BUILD_ASSETS_DIR;
    return o;
}

inline void boot(engine::Runtime& rt) {
    DesktopPlatform::boot(rt, DesktopSdkSettings{}, false);
    StartupScenes::boot(rt);
}

// The desktop SDK and the analytics client are process-wide; a test that
// boots them takes them down again, so later tests start without them.
struct PlatformScope {
    PlatformScope() = default;
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;
    ~PlatformScope() {
        NativeSdk::install(nullptr);
        AnalyticsClient::install(nullptr);
    }
};

} // namespace shippedgame
