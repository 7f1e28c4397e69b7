#pragma once
#include "app/CommandLine.h"

// `beltworks sim`: the game headless, 1/60 s a frame.
int runSim(const CommandLine& command);
