#include "platform/engine/random.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t& SeedSlot() {
    static std::uint64_t seed = Random::DEFAULT_SEED;
    return seed;
}
}  // namespace

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(DEFAULT_SEED);
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    SeedSlot() = seed;
    Generator().seed(seed);
}

std::uint64_t Random::CurrentSeed() { return SeedSlot(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely; the limit is the largest multiple of span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    constexpr double MAX_24 = static_cast<double>((1u << 24) - 1);
    return static_cast<float>(static_cast<double>(Generator()() >> 40) / MAX_24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double lo = minInclusive, hi = maxInclusive;
    const auto value = static_cast<float>(lo + (hi - lo) * static_cast<double>(Value()));
    // Rounding must never step outside the bounds.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace engine
