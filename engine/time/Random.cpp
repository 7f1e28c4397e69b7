#include "engine/time/Random.h"

namespace engine {

namespace {

// A whole number in [0, bound] from the generator's 32-bit words, by
// rejection: the standard library's distributions differ between
// implementations, and a seed must give the same game on every target.
std::uint32_t below(std::mt19937& engine, std::uint32_t bound) {
    if (bound == UINT32_MAX) return engine();
    const std::uint32_t span = bound + 1;
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span; // last word of whole spans
    std::uint32_t word;
    do word = engine();
    while (word > limit);
    return word % span;
}

} // namespace

void Random::setSeed(std::uint32_t seed) {
    seed_ = seed != 0 ? seed : std::random_device{}();
    engine_.seed(seed_);
}

int Random::rangeInt(int minInclusive, int maxExclusive) {
    // An empty range answers its minimum, as callers expect for (n, n).
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive - 1);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(engine_, span));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Draw on a closed grid so both ends can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    const auto k = below(engine_, kSteps);
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

} // namespace engine
