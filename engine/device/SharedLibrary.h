#pragma once
#include <string>

namespace engine {

// A shared library opened when first needed rather than linked: the loader
// then maps it, and everything it depends on, only in runs that use it. It
// stays loaded until the process ends, as a linked one would: a worker thread
// may still be running its code while the statics that opened it go away.
class SharedLibrary {
public:
    explicit SharedLibrary(const std::string& soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why the library or the last symbol asked for is missing; empty when all went well.
    const std::string& error() const { return error_; }

    // The function `name` as a pointer of type F; null (and error() says why) when missing.
    template <class F>
    F* function(const char* name) {
        return reinterpret_cast<F*>(address(name));
    }

private:
    void* address(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace engine
