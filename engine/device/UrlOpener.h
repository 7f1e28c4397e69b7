#pragma once
#include <string>

namespace engine {

// Shows an http(s) URL to the player: the desktop's opener, or a new tab in the browser build.
void openInBrowser(const std::string& url);

} // namespace engine
