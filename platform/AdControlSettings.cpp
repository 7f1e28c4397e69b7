/*
 * Loads the ad-control settings from a JSON file and decides whether they allow a fetch. load()
 * picks the file, loadFile() reads it and parse() fills the fields. A failure along the way gives
 * default settings, whose empty host makes fetchUsable() refuse.
 */
#include "platform/AdControlSettings.h"

#include "engine/log/Log.h"
#include "platform/SettingsFile.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {
constexpr const char* kWho = "AdControl";
}

bool AdControlSettings::fetchUsable() const {
    // An empty host means the fetch is switched off, so nothing is logged.
    if (host.empty()) return false;
    bool ok = true;
    // The size is tested first, which keeps the index and the substr() inside the string.
    const bool suffixOk = signSuffix.size() == 33 && signSuffix[0] == '_' &&
                          SettingsFile::isHex(std::string_view(signSuffix).substr(1), 32, true);
    if (!suffixOk) {
        Log::error("AdControl: the signing suffix setting is malformed; no ad-control request is made");
        ok = false;
    }
    // Checked even after a bad suffix, so that one run reports both mistakes.
    if (!SettingsFile::isHex(pinnedSerial, 32)) {
        Log::error("AdControl: the pinned serial setting is malformed; no ad-control request is made");
        ok = false;
    }
    return ok;
}

std::optional<AdControlSettings> AdControlSettings::parse(std::string_view json) {
    const auto j = SettingsFile::parseObject(json, kWho);
    if (!j) return std::nullopt;
    AdControlSettings s;
    s.host = SettingsFile::member(*j, "host");
    s.signSuffix = SettingsFile::member(*j, "signSuffix");
    s.pinnedSerial = SettingsFile::member(*j, "pinnedSerial");
    s.extraCaFile = SettingsFile::member(*j, "extraCaFile");
    s.timeSource = SettingsFile::member(*j, "timeSource");
    return s;
}

AdControlSettings AdControlSettings::loadFile(const fs::path& file) {
    const auto text = SettingsFile::readText(file, kWho);
    if (!text) return {};
    auto s = parse(*text);
    if (!s) Log::error("AdControl: settings file " + file.string() + " ignored");
    return s.value_or(AdControlSettings{});
}

AdControlSettings AdControlSettings::load() {
    // A file beside the executable wins even if it turns out unreadable; the built-in path is not
    // tried after it.
    if (const auto beside = SettingsFile::besideExecutable("ad-control.json")) return loadFile(*beside);
#ifdef BELTWORKS_AD_CONTROL_SETTINGS
    return loadFile(BELTWORKS_AD_CONTROL_SETTINGS);
#else
    Log::error("AdControl: no settings file; the ad-control fetch stays off");
    return {};
#endif
}
