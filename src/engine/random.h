#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace orb {

// Random integers. Unseeded by default; a seed makes a run repeatable.
class Random {
public:
    explicit Random(std::optional<uint64_t> seed = std::nullopt);

    void seed(uint64_t seed) { gen_.seed(seed); }
    // An integer from min up to but not including max; min when max <= min.
    int range(int min, int maxExclusive);
    // An integer from min to max, both included.
    int rangeInclusive(int min, int max);

private:
    std::mt19937_64 gen_;
};

}  // namespace orb
