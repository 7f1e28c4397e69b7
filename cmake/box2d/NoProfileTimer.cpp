// Box2D's timer, stopped: it only feeds b2Profile, which the game never reads,
// and its clock reads cost more than the solver work of an item's island.
// Box2D itself builds it this way on platforms without a clock.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
