#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Adds `text` to the end of a log-like file, creating it when missing. A link
// in the file's place is not followed, and a FIFO or device there is refused
// instead of blocking the game. False with `error` set when nothing was added.
bool appendToFile(const std::filesystem::path& file, std::string_view text, std::string& error);

} // namespace engine
