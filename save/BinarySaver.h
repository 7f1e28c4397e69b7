#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "save/Archive.h"

// The save file on disk. A write never leaves the player without a complete
// save: the new bytes go to "<file>.tmp", are synced, the current file is kept
// as "<file>.bak", and only then does the new one take the file's name.
class BinarySaver {
public:
    struct ReadResult {
        std::optional<Archive> archive;
        std::string error;      // why it could not be read
        bool wrongRoot = false; // a valid stream whose root is not an Archive
        std::uint64_t fingerprint = 0; // of the bytes read, when they were a save
    };

    // Where a save can stop when the process dies; tests stop there on purpose.
    enum class Step { PartTemp, TempSynced, BackupKept, Renamed };
    using StopAt = std::function<bool(Step)>;

    // Called once the new file is complete on disk and before it takes the
    // save's name, with the new bytes' fingerprint; false stops the save there.
    using BeforeCommit = std::function<bool(std::uint64_t fingerprint)>;

    // Returns false and sets `error` when the file could not be written; the
    // previous file is then still in place.
    bool SerializeObject(const Archive& archive, const std::filesystem::path& path, std::string& error,
                         const BeforeCommit& beforeCommit = {});
    ReadResult DeserializeObject(const std::filesystem::path& path) const;

    // Names a save's bytes, the same in every build: in the debug log, so a test
    // can tell which save a file holds, and beside the rebirth counts that go with it.
    static std::uint64_t fingerprint(std::string_view bytes);

    // Anything at all at `path`: a directory or a FIFO where a save should be counts, to be read and refused.
    static bool hasFile(const std::filesystem::path& path);
    static void delFile(const std::filesystem::path& path);

    static std::filesystem::path backupOf(const std::filesystem::path& path) { return suffixed(path, ".bak"); }
    static std::filesystem::path tempOf(const std::filesystem::path& path) { return suffixed(path, ".tmp"); }

    void setStopAt(StopAt stop) { stopAt_ = std::move(stop); }

private:
    static std::filesystem::path suffixed(const std::filesystem::path& p, const char* s) {
        return p.string() + s;
    }
    bool stop(Step step) const { return stopAt_ && stopAt_(step); }

    std::string bytes_; // reused across saves
    StopAt stopAt_;
};
