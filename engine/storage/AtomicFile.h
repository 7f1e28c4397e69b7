#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Crash-safe writes: a write goes to a temporary file in
// the same directory, is flushed to disk and then renamed over the target, so
// readers see either the old content or the new one, never a mix.
class AtomicFile {
public:
    // Returns false and fills `error` when any step fails; the target is untouched then.
    static bool write(const std::filesystem::path& target, std::string_view data, std::string& error);
    // Creates `file`, which must not exist yet (a link in its place is not
    // followed), writes and syncs all of `data`. A parent directory that has
    // gone is made again first. False with `error` set on any failure; a
    // partly written file is removed.
    static bool writeNew(const std::filesystem::path& file, std::string_view data, std::string& error);
    // A rename is only durable once the directory entry itself reaches the disk.
    static void syncDirectory(const std::filesystem::path& dir);
    // Deletes the temporary files that writes to `target` cut short by a crash
    // left behind; returns how many. Call it before this process writes `target`.
    static int removeLeftovers(const std::filesystem::path& target);
    // The prefix of the temporary files, so callers and tests can recognise leftovers.
    static constexpr std::string_view kTempMarker = ".tmp-";
};

} // namespace engine
