#pragma once
#include "app/CommandLine.h"

// `beltworks sim --autoplay`: an attentive player plays the game headless for
// --hours of play, with a progress line on stderr, and writes its report.
int runAutoplay(const CommandLine& command);
