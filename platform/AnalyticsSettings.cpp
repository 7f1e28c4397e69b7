/*
 * Finds, reads and checks the collector's settings. load picks one file, loadFile reads its text
 * and parse copies four string members out of the JSON object. A failure on the way ends in
 * default settings, whose empty host keeps the collector off, so callers of load need no error
 * path. Key shapes are not checked while reading but in collectorUsable.
 */
#include "platform/AnalyticsSettings.h"

#include "engine/log/Log.h"
#include "platform/SettingsFile.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {
constexpr const char* kWho = "analytics";
}

bool AnalyticsSettings::isHexKey(std::string_view text, std::size_t digits) { return SettingsFile::isHex(text, digits); }

bool AnalyticsSettings::collectorUsable() const {
    // An empty host is an ordinary choice, so it gives false without an error.
    if (host.empty()) return false;
    if (isHexKey(gameKey, kGameKeyDigits) && isHexKey(secretKey, kSecretKeyDigits)) return true;
    Log::error("analytics: a collector host is set but the keys are not " + std::to_string(kGameKeyDigits) + " and " +
               std::to_string(kSecretKeyDigits) + " hex digits; events stay on this device");
    return false;
}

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
    // The first file found decides: one beside the binary that fails to parse gives empty
    // settings, not a fall back to the build's directory.
    if (const auto beside = SettingsFile::besideExecutable("analytics.json")) return loadFile(*beside);
#ifdef BELTWORKS_ANALYTICS_SETTINGS_DIR
    const fs::path dir = BELTWORKS_ANALYTICS_SETTINGS_DIR;
    // With an error code exists does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    if (fs::exists(dir / "analytics.local.json", ec)) return loadFile(dir / "analytics.local.json");
    return loadFile(dir / "analytics.json");
#else
    Log::error("analytics: no settings file; events stay on this device");
    return {};
#endif
}
