#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/BoundedFile.h"
#include "save/Archive.h"

// The save file's bytes: the Archive record graph in the binary format that
// .NET's BinaryFormatter reads and writes, byte for byte what it writes for
// these classes (library "Assembly-CSharp").
class ArchiveCodec {
public:
    static std::string encode(const Archive& archive);
    static void encode(const Archive& archive, std::string& out); // reuses out's buffer
    // The reason given for a valid stream whose root is some other class.
    static constexpr const char* kWrongRoot = "the root object is not an Archive";
    // A save holds at most 40 lines and a few boosts, a few kilobytes; a file
    // far larger is damaged, and reading it would take memory for nothing.
    static constexpr std::size_t kMaxBytes = engine::BoundedFile::capOf(engine::FileKind::Save);
    // On failure returns nothing and sets `error` to the reason.
    static std::optional<Archive> decode(std::string_view bytes, std::string& error);
    // The reason given for a file beyond kMaxBytes.
    static std::string tooLarge(std::uintmax_t bytes);
};
