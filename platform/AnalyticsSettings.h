#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the analytics events go and with which keys, read from
// config/analytics.json. The keys identify and sign for the game at the
// collector: they are never logged, only their shape is.
struct AnalyticsSettings {
    std::string host;        // "name" or "name:port", always spoken over HTTPS; empty: no collector
    std::string gameKey;     // 32 hex digits
    std::string secretKey;   // 40 hex digits
    std::string extraCaFile; // a CA trusted on top of the system's (tests only); empty: none

    static constexpr std::size_t kGameKeyDigits = 32;
    static constexpr std::size_t kSecretKeyDigits = 40;

    // A host and keys of the right shape. A malformed host (logged shortened)
    // or malformed keys (logged without their values) give false.
    bool collectorUsable() const;
    // "https://<host>/v2/<game key>/<route>"
    std::string url(std::string_view route) const;

    static bool isHexKey(std::string_view text, std::size_t digits);
    // "name" or "name:port": letters, digits, dots and dashes (at most a DNS
    // name's 253), a port from 1 to 65535; nothing that could change the URL.
    static bool isHost(std::string_view text);
    static constexpr std::size_t kMaxHostNameBytes = 253;

    // Members missing from the text stay empty; a text that is not a JSON
    // object logs an error and gives nothing.
    static std::optional<AnalyticsSettings> parse(std::string_view json);
    // config/analytics.json next to the running binary (an installed build),
    // else the build's own: the uncommitted config/analytics.local.json of
    // the source tree when there is one (a real build's keys), else the
    // committed config/analytics.json. Nothing readable: empty settings.
    static AnalyticsSettings load();
    static AnalyticsSettings loadFile(const std::filesystem::path& file);
};
