#include "engine/device/SharedLibrary.h"

namespace engine {

// A page cannot open libraries (emscripten's dlopen aborts): what the desktop
// opens lazily, the browser build links, so nothing here is ever found.
SharedLibrary::SharedLibrary(const std::string& soname) : error_(soname + ": the browser build opens no libraries") {}

void* SharedLibrary::address(const char*) { return nullptr; }

} // namespace engine
