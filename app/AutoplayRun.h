#pragma once
#include <string>

#include "report/ProgressLog.h"

namespace driver {
class Driver;
}

// One autoplay run: a kind of player on the game the driver runs, with the
// run's measures taken from the game state beside it (the player itself
// sees only the screen).
struct AutoplayRun {
    std::string profile = "attentive";
    double hours = 2;            // of play at most
    double days = 0;             // on the calendar at most (0: no limit)
    bool fast = false;           // the statistical floor in 1/30 s frames
    unsigned seed = 1;           // the player's own choices
    bool untilLastLine = false;  // stop once the game's last line is open
    bool showProgress = false;   // a progress line on stderr every played minute
};

ProgressLog playAutoplay(driver::Driver& driver, const AutoplayRun& run);
