#include "engine/device/UrlOpener.h"

#include <emscripten.h>

namespace engine {

// A new tab, never this one: leaving the page would stop the game. The
// browser may block it outside a tap; the game carries on either way.
void openInBrowser(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

} // namespace engine
