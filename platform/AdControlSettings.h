#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Build settings of the ad-control fetch and of the network-time source, read
// from config/ad-control.json. The signing suffix and the pinned serial are
// shared secrets with the server: they are never logged.
struct AdControlSettings {
    std::string host;         // "name" or "name:port", always spoken over HTTPS; empty: no fetch
    std::string signSuffix;   // "_" + 32 lower-case hex digits
    std::string pinnedSerial; // the ad-control server's certificate serial, 32 hex digits
    std::string extraCaFile;  // a CA trusted on top of the system's (tests only); empty: none
    std::string timeSource;   // HTTPS address whose "date" header gives the time

    // The fetch may run: a host, and a suffix and serial of the right shape.
    // A host with a malformed suffix or serial logs an error (without the values).
    bool fetchUsable() const;
    std::string controlUrl() const { return "https://" + host + "/ctrlInterface"; }

    // Members missing from the text keep their defaults; a text that is not a
    // JSON object logs an error and gives nothing.
    static std::optional<AdControlSettings> parse(std::string_view json);
    // The file next to the running binary (config/ad-control.json), else the
    // one in the source tree; none readable: empty settings (no fetch).
    static AdControlSettings load();
    static AdControlSettings loadFile(const std::filesystem::path& file);
};
