#include "platform/SettingsFile.h"

#include <algorithm>

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedFile.h"

using engine::Log;
namespace fs = std::filesystem;

namespace SettingsFile {

std::optional<nlohmann::json> parseObject(std::string_view text, std::string_view who) {
    std::string error;
    auto parsed = engine::JsonInput::parse(text, error);
    // Valid JSON of another kind, such as [1], is refused as well.
    if (!parsed || !parsed->is_object()) {
        Log::error(std::string(who) + ": the settings are not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

std::string member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> readText(const fs::path& file, std::string_view who) {
    std::string error;
    auto text = engine::BoundedFile::read(file, engine::FileKind::Settings, error);
    if (!text) Log::error(std::string(who) + ": cannot read the settings file " + file.string() + (error.empty() ? "" : ": " + error));
    return text;
}

std::optional<fs::path> besideExecutable(std::string_view name) {
    std::error_code ec;
    // On Linux this link names the running binary, so the result does not depend on the working
    // directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::path beside = exe.parent_path() / "config" / name;
    if (!fs::exists(beside, ec)) return std::nullopt;
    return beside;
}

bool isHex(std::string_view text, std::size_t digits, bool lowerOnly) {
    // With 4 digits, "00fF" passes unless lowerOnly is set, and "0ff" fails on length.
    return text.size() == digits && std::all_of(text.begin(), text.end(), [&](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (!lowerOnly && c >= 'A' && c <= 'F');
           });
}

} // namespace SettingsFile
