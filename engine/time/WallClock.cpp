/*
 * Reads the system's real-time clock in microseconds and adds an offset that the two advance
 * methods build up. Arithmetic that overflows sticks at the ends of the 64-bit range. now() takes
 * its value from nowMicros() and narrows it to what system_clock can hold.
 */
#include "engine/time/WallClock.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Rep = std::chrono::microseconds::rep;
constexpr Rep kMax = std::numeric_limits<Rep>::max();
constexpr Rep kMin = std::numeric_limits<Rep>::min();

Rep saturatingAdd(Rep a, Rep b) {
    Rep sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? kMax : kMin;
}

} // namespace

WallClock::Micros WallClock::nowMicros() const {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    Rep micros = 0;
    if (__builtin_mul_overflow(static_cast<Rep>(ts.tv_sec), Rep{1000000}, &micros)) micros = ts.tv_sec > 0 ? kMax : kMin;
    micros = saturatingAdd(micros, ts.tv_nsec / 1000);
    return Micros(std::chrono::microseconds(saturatingAdd(micros, offset_.count())));
}

WallClock::Clock::time_point WallClock::now() const {
    using namespace std::chrono;
    // Clamping before the cast matters: where the system clock counts nanoseconds, converting a
    // larger microsecond count would overflow.
    constexpr Rep limit = duration_cast<microseconds>(Clock::duration::max()).count() - 1;
    const Rep micros = std::clamp(nowMicros().time_since_epoch().count(), -limit, limit);
    return Clock::time_point(duration_cast<Clock::duration>(microseconds(micros)));
}

std::int64_t WallClock::nowMillis() const { return nowMicros().time_since_epoch().count() / 1000; }

void WallClock::advance(std::chrono::milliseconds by) {
    Rep byMicros = 0;
    if (__builtin_mul_overflow(by.count(), Rep{1000}, &byMicros)) byMicros = by.count() > 0 ? kMax : kMin;
    offset_ = std::chrono::microseconds(saturatingAdd(offset_.count(), byMicros));
}

void WallClock::advanceSeconds(double seconds) {
    const double micros = std::round(seconds * 1e6);
    if (!std::isfinite(micros)) return;
    // The bound 9.2e18 lies just under 2^63, about 9.223e18, so the cast is reached only by values
    // that fit. 1.5 seconds becomes 1500000.
    const Rep by = micros >= 9.2e18 ? kMax : micros <= -9.2e18 ? kMin : static_cast<Rep>(micros);
    offset_ = std::chrono::microseconds(saturatingAdd(offset_.count(), by));
}

} // namespace engine
