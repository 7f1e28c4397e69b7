/*
 * Opens the library once in the constructor and looks symbols up by name later. A failure on
 * either path leaves a null and a text in error_.
 */
#include "engine/device/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const std::string& soname) {
    handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = dlerror();
}

void* SharedLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    // Clears any stale loader error, so the dlerror after a null result belongs to this lookup
    // alone.
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) {
        const char* why = dlerror();
        error_ = why ? why : std::string(name) + " is null";
    }
    return found;
}

} // namespace engine
