#pragma once
// The process's one seeded random source. Every "uniformly random" choice draws from here, so a run with the
// same seed (--seed) makes the same choices. Main thread only. The default seed is fixed, so an unseeded run
// is reproducible too.
// The mapping from generator output to ranges is our own (not std::uniform_*_distribution), so a seed gives the
// same numbers on every standard library.
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 1;

    // Restarts the sequence.
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

    // Fisher-Yates over a random-access range, drawing from this source.
    template <class It>
    static void Shuffle(It first, It last) {
        auto n = static_cast<int>(std::distance(first, last));
        for (int i = n - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            if (j != i) std::iter_swap(first + i, first + j);
        }
    }
    template <class Container>
    static void Shuffle(Container& items) {
        Shuffle(std::begin(items), std::end(items));
    }

private:
    static std::mt19937_64& Generator();
};

}  // namespace engine
