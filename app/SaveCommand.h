#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

// `beltworks save show|check|edit`: a save file read, judged or changed
// without starting the game. Exit status: 0 done (and valid), 1 the save is
// unreadable or has problems, 2 the request itself was wrong.
int runSave(const CommandLine& command, std::ostream& out, std::ostream& err);
