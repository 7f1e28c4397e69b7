#pragma once
#include <functional>

namespace engine::web {

// The page hidden (another tab, the phone's home screen, the tab closing) or
// shown again. The handler runs inside the browser's own event, so what it
// saves is saved before the page can go: a hidden tab draws no frames, and
// an event queued for the next frame would never be read.
class PageLifecycle {
public:
    static void listen(std::function<void(bool hidden)> onVisibility);
};

} // namespace engine::web
