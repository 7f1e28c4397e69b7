/*
 * Turns linear progress into eased progress. applyEase settles both ends itself, then picks a
 * formula; the helpers mostly define "in" curves, from which the "out" forms come by reversal and
 * the "in-out" forms through inOut.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1, since d * d equals n: at t = 1 / d the first
// gives exactly 1. In the later returns the comma shifts t before the height is computed.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Mirrors an "in" curve into its "in-out" form.
template <class F>
float inOut(float t, F in) {
    // For a square curve, 0.25 gives 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. Both
    // halves meet at 0.5 because each curve passed in reaches 1 at 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPow(float t, int n) {
    float r = t;
    while (--n > 0) r *= t;
    return r;
}
// At 0 this is 2^-10, about 0.001, not 0; applyEase's early returns hide that gap.
float inExpo(float t) { return std::exp2(10 * t - 10); }
// Dips below 0 first: at 0.5 it is about -0.088.
float inBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float inBackInOut(float t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }
float inElastic(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3)); }
// The phase shift makes the sine -1 at t = 1, so the curve ends at 1.
float inElasticInOut(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 11.125f) * (2 * kPi / 4.5f)); }
} // namespace

float applyEase(Ease ease, float t) {
    // Exact ends, so a finished tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad: return inPow(t, 2);
    // An "out" curve is 1 - in(1 - t): here 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    case Ease::OutQuad: return 1 - inPow(1 - t, 2);
    case Ease::InOutQuad: return inOut(t, [](float x) { return inPow(x, 2); });
    case Ease::InCubic: return inPow(t, 3);
    case Ease::OutCubic: return 1 - inPow(1 - t, 3);
    case Ease::InOutCubic: return inOut(t, [](float x) { return inPow(x, 3); });
    case Ease::InQuart: return inPow(t, 4);
    case Ease::OutQuart: return 1 - inPow(1 - t, 4);
    case Ease::InOutQuart: return inOut(t, [](float x) { return inPow(x, 4); });
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return 1 - inExpo(1 - t);
    case Ease::InOutExpo: return inOut(t, inExpo);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return 1 - inBack(1 - t);
    case Ease::InOutBack: return inOut(t, inBackInOut);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return 1 - inElastic(1 - t);
    case Ease::InOutElastic: return inOut(t, inElasticInOut);
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, [](float x) { return 1 - outBounce(1 - x); });
    }
    return t;
}

const char* easeName(Ease ease) {
    // The order must match the Ease enum, whose value is the index.
    static constexpr const char* names[] = {
        "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",     "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",  "InExpo",
        "OutExpo",   "InOutExpo",  "InBack",       "OutBack",   "InOutBack", "InElastic",   "OutElastic",
        "InOutElastic", "InBounce", "OutBounce",   "InOutBounce",
    };
    // A negative value becomes a huge unsigned one, so the single upper check also catches it.
    const auto i = static_cast<unsigned>(ease);
    return i < std::size(names) ? names[i] : "Unknown";
}

} // namespace engine
