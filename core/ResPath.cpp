/*
 * Picks the assets folder, makes it absolute and turns it into a percent-encoded file URL.
 */
#include "core/ResPath.h"

#include <filesystem>

#include "config/BuildSettings.h"
#include "engine/Runtime.h"

namespace {

std::string percentEncode(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 from going negative, which isalnum and the index
    // into hex both need. A space (32) gives hex[2] and hex[0], so "%20".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::filesystem::path ResPath::AssetsDir() {
    std::filesystem::path dir = engine::Runtime::get().options().assetsDir;
    if (dir.empty()) dir = BELTWORKS_BUILD_ASSETS_DIR;
    return std::filesystem::absolute(dir).lexically_normal();
}

std::string ResPath::ResBaseUrl() {
    std::string path = AssetsDir().generic_string();
    if (path.empty() || path.back() != '/') path += '/';
    return "file://" + percentEncode(path);
}
