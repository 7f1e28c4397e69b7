/*
 * Turns a name, a main asset and named assets into a compact byte string and back: JSON text,
 * compressed by zlib, behind a fixed header. encode builds those bytes in memory and throws when
 * it cannot; write calls it, then turns an exception into a logged false. decode works in stages,
 * each checking what the next relies on: header, announced size, inflation, JSON shape. A bundle
 * is made only after the last stage passes.
 */
#include "engine/resources/AssetBundle.h"

#include <zlib.h>

#include <limits>

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Magic, version and plain size, in file order. encode's putLE calls and the fixed offsets 4 and 6
// in decode follow the same layout, so they change together.
constexpr std::size_t kHeaderSize = 4 + 2 + 4;
constexpr std::uint32_t kMaxPlainSize = 16u << 20; // far above any table; stops absurd allocations
// Deflate cannot expand data more than about 1032 to 1, so a size claim
// beyond that is a lie, found out before anything is allocated for it.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Appends the lowest byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 0x34,
// 0x12. Higher bytes are dropped silently, so the value has to fit.
void putLE(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Does no bounds check; decode compares the length with kHeaderSize first. The cast to unsigned
// char matters where char is signed: 0xff would otherwise widen to 0xffffffff and set every higher
// bit.
std::uint32_t getLE(std::string_view in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

std::string zlibError(int code) {
    switch (code) {
    case Z_DATA_ERROR: return "the compressed data is damaged";
    case Z_BUF_ERROR: return "the compressed data is larger than announced";
    case Z_MEM_ERROR: return "out of memory";
    default: return "zlib error " + std::to_string(code);
    }
}

} // namespace

AssetBundle::AssetBundle(std::string name, json mainAsset, Assets assets)
    : name_(std::move(name)), mainAsset_(std::move(mainAsset)), assets_(std::move(assets)) {}

const json* AssetBundle::asset(std::string_view name) const {
    const auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
}

std::string AssetBundle::encode(const std::string& name, const json& mainAsset, const Assets& assets) {
    json assetsJson = json::object();
    // Filling a json::object() makes an empty map come out as {} and not null, which decode would
    // refuse.
    for (const auto& [key, value] : assets) assetsJson[key] = value;
    const std::string plain = json{{"name", name}, {"mainAsset", mainAsset}, {"assets", std::move(assetsJson)}}.dump();
    // The same limit decode applies, so an oversized package fails here and not at its reader. It
    // also keeps the size within the header's four bytes.
    if (plain.size() > kMaxPlainSize) throw std::length_error("asset package content is too large");

    // compressBound gives the worst case; compress2 then lowers packedSize to the bytes used.
    // Without the resize below, the leftover zeros would reach decode as bytes after the stream.
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(packedSize, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                             reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
                             Z_BEST_COMPRESSION);
    if (rc != Z_OK) throw std::runtime_error("cannot compress the asset package: " + zlibError(rc));
    packed.resize(packedSize);

    std::string out(kMagic);
    putLE(out, kVersion, 2);
    putLE(out, plain.size(), 4);
    return out + packed;
}

bool AssetBundle::write(const std::filesystem::path& file, const std::string& name, const json& mainAsset,
                        const Assets& assets, std::string* error) {
    std::string why;
    try {
        // encode finishes before AtomicFile::write is entered, so content that cannot be encoded
        // never touches the file.
        if (AtomicFile::write(file, encode(name, mainAsset, assets), why)) return true;
    } catch (const std::exception& e) { // invalid UTF-8 in a string, oversize content
        why = e.what();
    }
    Log::error("AssetBundle: cannot write " + file.string() + ": " + why);
    if (error) *error = why;
    return false;
}

std::shared_ptr<AssetBundle> AssetBundle::decode(std::string_view bytes, std::string& error) {
    if (bytes.size() < kHeaderSize) {
        error = bytes.empty() ? "the package is empty" : "the package is shorter than its header";
        return nullptr;
    }
    if (bytes.substr(0, 4) != kMagic) {
        error = "not an asset package (bad magic)";
        return nullptr;
    }
    if (const auto version = getLE(bytes, 4, 2); version != kVersion) {
        error = "unsupported package version " + std::to_string(version);
        return nullptr;
    }
    const std::uint32_t plainSize = getLE(bytes, 6, 4);
    const std::size_t packedSize = bytes.size() - kHeaderSize;
    // With 10 compressed bytes the ceiling is 10 * 1032 = 10320, so a claim of 20000 stops here,
    // before the buffer is allocated.
    if (plainSize > kMaxPlainSize || plainSize > packedSize * kMaxInflateRatio) {
        error = "the package is truncated or damaged: it announces " + std::to_string(plainSize) +
                " bytes of content, more than its " + std::to_string(packedSize) + " compressed bytes can hold";
        return nullptr;
    }

    std::string plain(plainSize, '\0');
    // Both counts go in as capacities and come back as amounts written and read; the checks below
    // depend on that.
    uLongf produced = plainSize;
    uLong consumed = static_cast<uLong>(packedSize);
    const int rc = uncompress2(reinterpret_cast<Bytef*>(plain.data()), &produced,
                               reinterpret_cast<const Bytef*>(bytes.data() + kHeaderSize), &consumed);
    const bool ranOut = consumed == packedSize && produced < plainSize;
    if (rc != Z_OK || produced != plainSize) {
        // zlib reports a cut-off stream as damaged; having used up the input first tells them apart.
        if (rc == Z_OK) error = "the package content is shorter than announced";
        else error = ranOut ? "the compressed data is truncated" : zlibError(rc);
        return nullptr;
    }
    // Inflation stops at the end of the zlib stream, so a successful result alone does not rule
    // out extra bytes behind it.
    if (consumed != packedSize) {
        error = "the package has " + std::to_string(packedSize - consumed) + " bytes after its compressed data";
        return nullptr;
    }

    auto parsed = JsonInput::parse(plain, error);
    if (!parsed) {
        // Matches JsonInput's exact wording so the sentence reads "is not JSON"; other messages
        // follow "unusable: ".
        error = "the package content is " + (error == "not JSON" ? error : "unusable: " + error);
        return nullptr;
    }
    json& doc = *parsed;
    // The order matters: doc["name"] would throw on a non-object and insert a null for a missing
    // key. mainAsset only has to be present, so null is accepted.
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string() || !doc.contains("mainAsset") ||
        !doc.contains("assets") || !doc["assets"].is_object()) {
        error = "the package content lacks name, mainAsset or assets";
        return nullptr;
    }
    Assets assets;
    for (auto& [key, value] : doc["assets"].items()) assets.emplace(key, std::move(value));
    return std::make_shared<AssetBundle>(doc["name"].get<std::string>(), std::move(doc["mainAsset"]), std::move(assets));
}

} // namespace engine
