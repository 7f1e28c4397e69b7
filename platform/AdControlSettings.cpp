#include "platform/AdControlSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {

bool isHexText(std::string_view s, std::size_t digits, bool lowerOnly) {
    return s.size() == digits && std::all_of(s.begin(), s.end(), [&](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (!lowerOnly && c >= 'A' && c <= 'F');
           });
}

std::string member(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

bool AdControlSettings::fetchUsable() const {
    if (host.empty()) return false;
    bool ok = true;
    if (signSuffix.size() != 33 || signSuffix[0] != '_' || !isHexText(std::string_view(signSuffix).substr(1), 32, true)) {
        Log::error("AdControl: the signing suffix setting is malformed; no ad-control request is made");
        ok = false;
    }
    if (!isHexText(pinnedSerial, 32, false)) {
        Log::error("AdControl: the pinned serial setting is malformed; no ad-control request is made");
        ok = false;
    }
    return ok;
}

std::optional<AdControlSettings> AdControlSettings::parse(std::string_view json) {
    std::string error;
    const auto parsed = engine::JsonInput::parse(json, error);
    if (!parsed || !parsed->is_object()) {
        Log::error("AdControl: the settings are not a JSON object");
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    AdControlSettings s;
    s.host = member(j, "host");
    s.signSuffix = member(j, "signSuffix");
    s.pinnedSerial = member(j, "pinnedSerial");
    s.extraCaFile = member(j, "extraCaFile");
    s.timeSource = member(j, "timeSource");
    return s;
}

AdControlSettings AdControlSettings::loadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("AdControl: cannot read the settings file " + file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto s = parse(text.str());
    if (!s) Log::error("AdControl: settings file " + file.string() + " ignored");
    return s.value_or(AdControlSettings{});
}

AdControlSettings AdControlSettings::load() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "config" / "ad-control.json";
        if (fs::exists(beside, ec)) return loadFile(beside);
    }
#ifdef BELTWORKS_AD_CONTROL_SETTINGS
    return loadFile(BELTWORKS_AD_CONTROL_SETTINGS);
#else
    Log::error("AdControl: no settings file; the ad-control fetch stays off");
    return {};
#endif
}
