#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "save/NrbfGraph.h"

// A member of a saved Archive that this game does not know (a field of
// another version of the game), kept so that a save read and written again
// loses nothing: a primitive or a string is written back where it stood;
// anything else cannot be kept, and `save check` says so.
struct UnknownMember {
    static constexpr std::uint8_t kPrimitive = 0, kString = 1;

    std::string name;
    std::string after;              // the known field it follows in the file; empty: the first
    NrbfMemberType type;            // as the file declares it
    NrbfValue value;                // a primitive's value
    std::optional<std::string> text; // a string's value

    bool keepable() const;
    // What the member is, for messages and the JSON view.
    std::string description() const;
};
