#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Build settings files (config/*.json): a JSON object of string members. An
// installed build reads the copy in config/ beside its executable first, so a
// release can carry its own without a rebuild.
namespace SettingsFile {

// The object, or nothing with an error naming `who` when the text is not a
// JSON object (or nests too deep to be one of ours).
std::optional<nlohmann::json> parseObject(std::string_view text, std::string_view who);
// A string member; missing or of another type: empty.
std::string member(const nlohmann::json& object, const char* key);
// The file's text, or nothing with an error naming `who`.
std::optional<std::string> readText(const std::filesystem::path& file, std::string_view who);
// config/<name> beside the running executable, when there is one.
std::optional<std::filesystem::path> besideExecutable(std::string_view name);
// Exactly `digits` hex digits (lower case only when `lowerOnly`).
bool isHex(std::string_view text, std::size_t digits, bool lowerOnly = false);

} // namespace SettingsFile
