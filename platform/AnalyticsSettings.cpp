#include "platform/AnalyticsSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {

std::string member(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

bool AnalyticsSettings::isHexKey(std::string_view text, std::size_t digits) {
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool AnalyticsSettings::collectorUsable() const {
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
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) {
        Log::error("analytics: the settings are not a JSON object");
        return std::nullopt;
    }
    AnalyticsSettings s;
    s.host = member(j, "host");
    s.gameKey = member(j, "gameKey");
    s.secretKey = member(j, "secretKey");
    s.extraCaFile = member(j, "extraCaFile");
    return s;
}

AnalyticsSettings AnalyticsSettings::loadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("analytics: cannot read the settings file " + file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto s = parse(text.str());
    if (!s) Log::error("analytics: settings file " + file.string() + " ignored; events stay on this device");
    return s.value_or(AnalyticsSettings{});
}

AnalyticsSettings AnalyticsSettings::load() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "config" / "analytics.json";
        if (fs::exists(beside, ec)) return loadFile(beside);
    }
#ifdef BELTWORKS_ANALYTICS_SETTINGS_DIR
    const fs::path dir = BELTWORKS_ANALYTICS_SETTINGS_DIR;
    if (fs::exists(dir / "analytics.local.json", ec)) return loadFile(dir / "analytics.local.json");
    return loadFile(dir / "analytics.json");
#else
    Log::error("analytics: no settings file; events stay on this device");
    return {};
#endif
}
