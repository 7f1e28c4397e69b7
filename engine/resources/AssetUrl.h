#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where an asset package URL points on this machine. Understood: "file://"
// followed by an absolute, percent-encoded path (an empty or "localhost" host),
// and plain absolute paths. Everything else (http, jar:, relative paths) is not.
class AssetUrl {
public:
    static std::optional<std::filesystem::path> toPath(std::string_view url, std::string& error);
    // "%20" and friends to bytes; null for a broken escape or an encoded NUL.
    static std::optional<std::string> percentDecode(std::string_view text);
};

} // namespace engine
