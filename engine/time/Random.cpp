#include "engine/time/Random.h"

namespace engine {

void Random::setSeed(std::uint32_t seed) {
    seed_ = seed != 0 ? seed : std::random_device{}();
    engine_.seed(seed_);
}

int Random::rangeInt(int minInclusive, int maxExclusive) {
    // An empty range answers its minimum, as callers expect for (n, n).
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Draw on a closed grid so both ends can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    const auto k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_);
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

} // namespace engine
