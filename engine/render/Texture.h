#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels in memory, row 0 at the top. Backends upload a texture again
// whenever its version changes.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4, straight (not premultiplied) alpha
    std::uint64_t id = nextId();
    std::uint32_t version = 0;

    static std::shared_ptr<Texture> create(std::string name, int width, int height) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = width;
        t->height = height;
        t->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        return t;
    }
    // A texture whose pixels are painted on first use: code-drawn art that a
    // headless run never draws then costs neither the painting nor the memory.
    static std::shared_ptr<Texture> deferred(std::string name, int width, int height,
                                             std::function<void(Texture&)> painter) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = width;
        t->height = height;
        t->painter_ = std::move(painter);
        return t;
    }
    // Paints a deferred texture whose pixels are not in memory; whoever reads rgba for drawing calls it first.
    void ensurePixels() const {
        if (!painter_ || !rgba.empty()) return;
        // Textures are made non-const (create, deferred); only the pixels fill in or go here.
        auto& self = const_cast<Texture&>(*this);
        self.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        painter_(self);
    }
    // Frees a deferred texture's pixels once the backend holds its own copy; they are painted again if needed.
    void releasePixels() const {
        if (painter_) std::vector<std::uint8_t>().swap(const_cast<Texture&>(*this).rgba);
    }
    void markChanged() { ++version; }

private:
    mutable std::function<void(Texture&)> painter_;
    static std::uint64_t nextId() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
};

} // namespace engine
