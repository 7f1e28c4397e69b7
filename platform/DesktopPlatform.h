#pragma once
#include "platform/DesktopSdk.h"

namespace engine {
class Runtime;
}

// What `play` and `sim` install into each fresh runtime before the game
// boots: the desktop SDK (its device id in the runtime's data directory
// unless the settings name one), the analytics client writing
// analytics.jsonl there, and the pump that delivers SDK messages between
// frames. The window also gets the video overlay, and videos play 3 s there.
namespace DesktopPlatform {

constexpr double kWindowVideoSeconds = 3;

void boot(engine::Runtime& runtime, DesktopSdkSettings settings, bool window);

} // namespace DesktopPlatform
