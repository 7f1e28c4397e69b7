#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a file read from outside the program is for; each kind has its size cap.
enum class FileKind { Preferences, DeviceId, Settings, Table, AssetPackage, Save, Sound, Counter, Script };

// The only way the game reads a whole file it did not just write itself. The
// file must be a regular file no larger than its kind's cap; a directory, a
// FIFO or a device in its place is refused without blocking (opened
// non-blocking and checked with fstat before a byte is read), and so is a
// file larger than its cap (a sparse 64 GB file is refused by its size).
class BoundedFile {
public:
    // The caps, in one place. Each is far above what the game itself writes.
    static constexpr std::size_t capOf(FileKind kind) {
        switch (kind) {
        case FileKind::Preferences: return 4u << 20;  // a few kilobytes of keys
        case FileKind::DeviceId: return 4u << 10;     // one 32-character id
        case FileKind::Settings: return 64u << 10;    // a handful of keys
        case FileKind::Table: return 4u << 20;        // the texts table is tens of kilobytes
        case FileKind::AssetPackage: return 4u << 20; // packed tables
        case FileKind::Save: return 1u << 20;         // a real save is a few kilobytes
        case FileKind::Sound: return 32u << 20;       // the music is a few megabytes
        case FileKind::Counter: return 4u << 10;      // one number
        case FileKind::Script: return 4u << 20;       // driver scripts
        }
        return 0;
    }
    // The kind in the plural, as the log names it.
    static const char* nameOf(FileKind kind);

    // The whole file, or nothing: `error` says why, and is empty when the file
    // does not exist (a missing file is a normal first start).
    static std::optional<std::string> read(const std::filesystem::path& file, FileKind kind, std::string& error);
    // The reason a file of `bytes` bytes is refused for `kind`.
    static std::string tooLarge(FileKind kind, std::uintmax_t bytes);
};

} // namespace engine
