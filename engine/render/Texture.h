#pragma once
#include <cstdint>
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
    void markChanged() { ++version; }

private:
    static std::uint64_t nextId() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
};

} // namespace engine
