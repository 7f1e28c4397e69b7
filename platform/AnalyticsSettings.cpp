/*
 * Finds, reads and checks the collector's address and keys. load() picks one file, loadFile()
 * reads it and parse() copies its members without judging them. The check comes later, in
 * collectorUsable(), so code can fill in or replace members in between. Failures while loading end
 * in empty settings, whose empty host then reads as no collector.
 */
#include "platform/AnalyticsSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "platform/SettingsFile.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {
constexpr const char* kWho = "analytics";
}

bool AnalyticsSettings::isHexKey(std::string_view text, std::size_t digits) { return SettingsFile::isHex(text, digits); }

// Splits at the first colon: "name:443" gives "name" and "443", while "a:1:2" leaves the port
// "1:2", which fails the digit test.
bool AnalyticsSettings::isHost(std::string_view text) {
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    // Takes unsigned char because isalnum is undefined for negative values, which bytes above 127
    // can be as plain char.
    const auto nameChar = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
    if (name.empty() || name.size() > kMaxHostNameBytes || !std::all_of(name.begin(), name.end(), nameChar) ||
        name.front() == '.' || name.front() == '-')
        return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    // At most five digits get here, so the number is 99999 at the largest and stoi cannot
    // overflow.
    const int number = std::stoi(std::string(port));
    return number >= 1 && number <= 65535;
}

bool AnalyticsSettings::collectorUsable() const {
    // An empty host is a valid choice, so it is not logged.
    if (host.empty()) return false;
    if (!isHost(host)) {
        Log::error("analytics: the collector host " + Log::quote(host, 64) +
                   " is not a host name with an optional port; events stay on this device");
        return false;
    }
    if (isHexKey(gameKey, kGameKeyDigits) && isHexKey(secretKey, kSecretKeyDigits)) return true;
    Log::error("analytics: a collector host is set but the keys are not " + std::to_string(kGameKeyDigits) + " and " +
               std::to_string(kSecretKeyDigits) + " hex digits; events stay on this device");
    return false;
}

// Host, key and route are joined without escaping, so call this only once collectorUsable() has
// accepted the settings.
std::string AnalyticsSettings::url(std::string_view route) const {
    return "https://" + host + "/v2/" + gameKey + "/" + std::string(route);
}

std::optional<AnalyticsSettings> AnalyticsSettings::parse(std::string_view json) {
    const auto j = SettingsFile::parseObject(json, kWho);
    if (!j) return std::nullopt;
    AnalyticsSettings s;
    s.host = SettingsFile::member(*j, "host");
    s.gameKey = SettingsFile::member(*j, "gameKey");
    s.secretKey = SettingsFile::member(*j, "secretKey");
    s.extraCaFile = SettingsFile::member(*j, "extraCaFile");
    return s;
}

AnalyticsSettings AnalyticsSettings::loadFile(const fs::path& file) {
    const auto text = SettingsFile::readText(file, kWho);
    if (!text) return {};
    auto s = parse(*text);
    if (!s) Log::error("analytics: settings file " + file.string() + " ignored; events stay on this device");
    return s.value_or(AnalyticsSettings{});
}

AnalyticsSettings AnalyticsSettings::load() {
    // A file beside the executable wins over the build's directory, even if it then turns out to
    // be malformed.
    if (const auto beside = SettingsFile::besideExecutable("analytics.json")) return loadFile(*beside);
#ifdef BELTWORKS_ANALYTICS_SETTINGS_DIR
    const fs::path dir = BELTWORKS_ANALYTICS_SETTINGS_DIR;
    std::error_code ec;
    // With the error code, a directory that cannot be examined counts as having no local file
    // instead of throwing.
    if (fs::exists(dir / "analytics.local.json", ec)) return loadFile(dir / "analytics.local.json");
    return loadFile(dir / "analytics.json");
#else
    Log::error("analytics: no settings file; events stay on this device");
    return {};
#endif
}
