#pragma once
#include <string>
#include <vector>

#include "save/Archive.h"

// What in a readable save the game could not take as it is: numbers that are
// not decimal, levels out of range, line records under the wrong key. The
// game itself falls back safely on each of these; support wants to see them.
class ArchiveCheck {
public:
    static std::vector<std::string> problems(const Archive& archive);
};
