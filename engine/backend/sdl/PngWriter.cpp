/*
 * Builds a complete PNG in memory and writes it to disk in one go. The pixels are checked, copied
 * into rows with a filter byte each, compressed with zlib, and wrapped in the header, data and end
 * chunks. Failures are logged and returned as false.
 */
#include "engine/backend/sdl/PngWriter.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// PNG numbers are big-endian: 640 is written as the bytes 0, 0, 2, 128.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the CRC below starts at the type.
    putU32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putU32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool PngWriter::write(const std::filesystem::path& path, const Texture& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // The size must match exactly, since the copy below trusts it: a 2 by 3 image needs 24 bytes.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != stride * image.height) {
        Log::error("screenshot " + path.string() + " not written: the image has no valid pixels");
        return false;
    }
    // Each row starts with its filter type; 0 leaves the row as it is.
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter type: 2 by 3 pixels give (8 + 1) * 3 = 27 bytes.
    raw.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    // Holds the worst-case size going in; compress2 replaces it with the size actually used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
        Log::error("screenshot " + path.string() + " not written: compression failed");
        return false;
    }
    // Drops the unused tail, which would otherwise end up in the IDAT chunk.
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(image.width));
    putU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open also leaves the stream in a failed state, so this test covers both steps.
    if (!out) {
        Log::error("screenshot " + path.string() + " not written: cannot write the file");
        return false;
    }
    return true;
}

} // namespace engine
