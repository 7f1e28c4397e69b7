#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// Moves a damaged file (or whatever stands in its place) out of the way as
// "<file>.damaged-<UTC time>", never deleting it, so the game can write a new
// one and someone can still look at the old. Returns the new name, or an empty
// path with `error` set when it could not be moved.
std::filesystem::path setAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                               std::string& error);

} // namespace engine
