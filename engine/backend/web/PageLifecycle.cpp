#include "engine/backend/web/PageLifecycle.h"

#include <emscripten.h>

namespace engine::web {

namespace {

std::function<void(bool)>& handler() {
    static std::function<void(bool)> onVisibility;
    return onVisibility;
}

// pagehide comes last when a tab closes or navigates away, sometimes without
// a visibilitychange before it.
EM_JS(void, beltworks_listen_lifecycle, (), {
    document.addEventListener("visibilitychange", function() { _beltworks_page_visibility(document.hidden ? 1 : 0); });
    window.addEventListener("pagehide", function() { _beltworks_page_visibility(1); });
    window.addEventListener("pageshow", function() { if (!document.hidden) _beltworks_page_visibility(0); });
});

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void beltworks_page_visibility(int hidden) {
    if (handler()) handler()(hidden != 0);
}

void PageLifecycle::listen(std::function<void(bool hidden)> onVisibility) {
    handler() = std::move(onVisibility);
    beltworks_listen_lifecycle();
}

} // namespace engine::web
