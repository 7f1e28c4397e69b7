/*
 * Loads a whole PNG into memory, walks its chunks to collect the size and the compressed data,
 * inflates that in one call and strips the filter byte from each row. The result is a Texture with
 * rows from the top down.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/render/Texture.h"

namespace engine::testing {

// Reads back the PNGs our writer makes (RGBA8, unfiltered rows), checking
// the signature and every chunk's CRC on the way; nullopt if anything is off.
inline std::optional<Texture> readPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) return std::nullopt;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 | std::uint32_t(file[at + 2]) << 8 |
               file[at + 3];
    };
    Texture image;
    std::vector<std::uint8_t> packed;
    bool ended = false;
    // A chunk is its data plus 12 bytes: length, type and CRC, four each. The walk stops at IEND,
    // so anything after it is ignored.
    for (std::size_t at = 8; at + 12 <= file.size() && !ended;) {
        std::uint32_t length = u32(at);
        if (at + 12 + length > file.size()) return std::nullopt;
        std::string type(file.begin() + at + 4, file.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // starting at the type.
        if (crc32(0, &file[at + 4], length + 4) != u32(at + 8 + length)) return std::nullopt;
        const std::uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            image.width = static_cast<int>(u32(at + 8));
            image.height = static_cast<int>(u32(at + 12));
            if (data[8] != 8 || data[9] != 6) return std::nullopt; // 8-bit RGBA only
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            packed.insert(packed.end(), data, data + length);
        }
        ended = type == "IEND";
        at += 12 + length;
    }
    if (!ended || image.width <= 0 || image.height <= 0) return std::nullopt;
    std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Each row has a filter byte in front: a 2 x 3 image has a stride of 8 and inflates to 9 * 3 =
    // 27 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * image.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the capacity and comes back as the bytes written, so a stream that is too
    // short is rejected as well.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size())
        return std::nullopt;
    for (int y = 0; y < image.height; ++y) {
        auto row = raw.begin() + static_cast<std::ptrdiff_t>(y * (stride + 1));
        // Filter type 0 means the row holds plain pixel bytes.
        if (*row != 0) return std::nullopt;
        image.rgba.insert(image.rgba.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(stride));
    }
    return image;
}

} // namespace engine::testing
