/*
 * Reads the system clock shifted by an adjustable offset; the offset moves, the system clock
 * itself stays untouched.
 */
#include "engine/time/WallClock.h"

namespace engine {

std::int64_t WallClock::nowMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

void WallClock::advanceSeconds(double seconds) {
    offset_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace engine
