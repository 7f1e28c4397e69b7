#include "platform/DesktopPlatform.h"

#include <chrono>
#include <memory>

#include "engine/Runtime.h"
#include "engine/time/WallClock.h"
#include "engine/device/Device.h"
#include "platform/AnalyticsLifecycle.h"
#include "platform/CollectorAnalyticsClient.h"
#include "platform/DesktopVideoOverlay.h"
#include "platform/SdkMessagePump.h"
#include "platform/SdkMessageQueue.h"

namespace DesktopPlatform {

namespace {

// The local log always; with a collector host set, the collector client on top.
void installAnalytics(engine::Runtime& runtime) {
    JsonlAnalyticsClient::Now now = [] {
        return engine::Runtime::exists() ? engine::Runtime::get().clock().now() : std::chrono::system_clock::now();
    };
    AnalyticsSettings collector = AnalyticsSettings::load();
    const auto& dataDir = runtime.options().dataDir;
    if (collector.host.empty()) AnalyticsClient::install(std::make_shared<JsonlAnalyticsClient>(dataDir, now));
    else
        AnalyticsClient::install(std::make_shared<CollectorAnalyticsClient>(dataDir, std::move(collector),
                                                                            runtime.device().deviceId(), now));
    AnalyticsLifecycle::create();
}

} // namespace

void boot(engine::Runtime& runtime, DesktopSdkSettings settings, bool window) {
    if (settings.dataDir.empty()) settings.dataDir = runtime.options().dataDir;
    if (window) settings.playSeconds = kWindowVideoSeconds;
    // A fresh runtime is a fresh launch: nothing from the last one is still on its way.
    SdkMessageQueue::main().clear();
    NativeSdk::install(std::make_shared<DesktopSdk>(std::move(settings)));
    installAnalytics(runtime);
    SdkMessagePump::create();
    if (window) DesktopVideoOverlay::create();
}

} // namespace DesktopPlatform
