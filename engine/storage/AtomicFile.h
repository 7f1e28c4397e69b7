#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe writes: a write goes to a temporary file in
// the same directory, is flushed to disk and then renamed over the target, so
// readers see either the old content or the new one, never a mix.
class AtomicFile {
public:
    // Returns false and fills `error` when any step fails; the target is untouched then.
    static bool write(const std::filesystem::path& target, std::string_view data, std::string& error);
    // The whole file, or nothing when it cannot be read (`error` says why; empty when it is missing).
    static std::optional<std::string> read(const std::filesystem::path& file, std::string& error);
    // Deletes the temporary files that writes to `target` cut short by a crash
    // left behind; returns how many. Call it before this process writes `target`.
    static int removeLeftovers(const std::filesystem::path& target);
    // The prefix of the temporary files, so callers and tests can recognise leftovers.
    static constexpr std::string_view kTempMarker = ".tmp-";
};

} // namespace engine
