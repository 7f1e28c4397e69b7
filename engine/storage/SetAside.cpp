/*
 * Renames a file within its folder to a timestamped name that is not yet taken, and reports a
 * failed rename through the error text and an empty path.
 */
#include "engine/storage/SetAside.h"

#include <ctime>

namespace engine {

namespace {

std::string utcStamp(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

} // namespace

std::filesystem::path setAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                               std::string& error) {
    const std::string base = file.string() + ".damaged-" + utcStamp(now);
    std::filesystem::path aside = base;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as taken. A second file
    // in the same second gets -2, a third -3.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    if (!ec) return aside;
    error = ec.message();
    return {};
}

} // namespace engine
