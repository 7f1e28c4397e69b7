#include "engine/resources/AssetUrl.h"

namespace engine {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> AssetUrl::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        // hexValue gives -1 for a character that is no hex digit. A zero byte is refused because
        // it would end the path early in system calls.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

std::optional<std::filesystem::path> AssetUrl::toPath(std::string_view url, std::string& error) {
    constexpr std::string_view kFile = "file://";
    if (url.starts_with('/')) return std::filesystem::path(url);
    if (!url.starts_with(kFile)) {
        error = "unsupported URL: " + std::string(url);
        return std::nullopt;
    }
    std::string_view rest = url.substr(kFile.size());
    // Strips the host but leaves the slash, so "localhost/x" becomes "/x" and passes the check
    // below, while "server/x" fails it.
    if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    if (!rest.starts_with('/')) {
        error = "unsupported URL (not an absolute local file): " + std::string(url);
        return std::nullopt;
    }
    auto decoded = percentDecode(rest);
    if (!decoded) {
        error = "bad percent escape in URL: " + std::string(url);
        return std::nullopt;
    }
    return std::filesystem::path(*decoded);
}

} // namespace engine
