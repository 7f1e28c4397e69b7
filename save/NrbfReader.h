#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "save/NrbfGraph.h"

// Reads any well-formed binary-formatter stream of plain classes, strings and
// arrays into an NrbfGraph. Every length, count and id is checked against the
// bytes that are left, so a damaged file fails with a reason instead of
// allocating what it claims.
class NrbfReader {
public:
    // On failure returns nothing and sets `error`.
    static std::optional<NrbfGraph> read(std::string_view bytes, std::string& error);
};
