#pragma once
#include "app/CommandLine.h"

// `beltworks play`: the game in its window.
int runPlay(const CommandLine& command);
