#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// An asset package: a name, a main asset and named assets, all JSON.
//
// File layout (little-endian):
//   "BWPK"            4 bytes, magic
//   version           uint16, currently 1
//   plain size        uint32, bytes of the JSON text below
//   zlib stream       the JSON text {"name": ..., "mainAsset": ..., "assets": {name: ...}}
// The size up front lets a reader tell a truncated stream from a complete one.
class AssetBundle {
public:
    using Assets = std::map<std::string, nlohmann::json, std::less<>>;
    static constexpr std::string_view kMagic = "BWPK";
    static constexpr std::uint16_t kVersion = 1;

    AssetBundle(std::string name, nlohmann::json mainAsset, Assets assets);

    // The packer's side. False (with `error` filled when given) if the package cannot be written.
    static bool write(const std::filesystem::path& file, const std::string& name, const nlohmann::json& mainAsset,
                      const Assets& assets = {}, std::string* error = nullptr);
    static std::string encode(const std::string& name, const nlohmann::json& mainAsset, const Assets& assets);
    // The reader's side: null with `error` set for anything that is not a whole, valid package.
    static std::shared_ptr<AssetBundle> decode(std::string_view bytes, std::string& error);

    const std::string& name() const { return name_; }
    const nlohmann::json& mainAsset() const { return mainAsset_; }
    const Assets& assets() const { return assets_; }
    // Null when the package has no asset of that name.
    const nlohmann::json* asset(std::string_view name) const;

private:
    std::string name_;
    nlohmann::json mainAsset_;
    Assets assets_;
};

} // namespace engine
