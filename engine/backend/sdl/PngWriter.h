#pragma once
#include <filesystem>

#include "engine/render/Texture.h"

namespace engine {

// Writes RGBA8 pixels as a PNG file: one zlib-compressed IDAT, no filtering.
class PngWriter {
public:
    // False (and a log line) when the pixels are malformed or the file cannot be written.
    static bool write(const std::filesystem::path& path, const Texture& image);
};

} // namespace engine
