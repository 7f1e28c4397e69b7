#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's random source. rangeInt excludes its maximum; range (floats)
// includes both ends. A seed of 0 picks one from the system.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) { setSeed(seed); }

    void setSeed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    int rangeInt(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }

private:
    std::uint32_t seed_ = 0;
    std::mt19937 engine_;
};

} // namespace engine
