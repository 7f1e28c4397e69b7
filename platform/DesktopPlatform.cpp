#include "platform/DesktopPlatform.h"

#include <chrono>
#include <memory>

#include "engine/Runtime.h"
#include "engine/time/WallClock.h"
#include "platform/DesktopVideoOverlay.h"
#include "platform/JsonlAnalyticsClient.h"
#include "platform/SdkMessagePump.h"
#include "platform/SdkMessageQueue.h"

namespace DesktopPlatform {

void boot(engine::Runtime& runtime, DesktopSdkSettings settings, bool window) {
    if (settings.dataDir.empty()) settings.dataDir = runtime.options().dataDir;
    if (window) settings.playSeconds = kWindowVideoSeconds;
    // A fresh runtime is a fresh launch: nothing from the last one is still on its way.
    SdkMessageQueue::main().clear();
    NativeSdk::install(std::make_shared<DesktopSdk>(std::move(settings)));
    AnalyticsClient::install(std::make_shared<JsonlAnalyticsClient>(runtime.options().dataDir, [] {
        return engine::Runtime::exists() ? engine::Runtime::get().clock().now() : std::chrono::system_clock::now();
    }));
    SdkMessagePump::create();
    if (window) DesktopVideoOverlay::create();
}

} // namespace DesktopPlatform
