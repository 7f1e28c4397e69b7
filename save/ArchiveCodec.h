#pragma once
#include <optional>
#include <string>
#include <string_view>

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
    // On failure returns nothing and sets `error` to the reason.
    static std::optional<Archive> decode(std::string_view bytes, std::string& error);
};
