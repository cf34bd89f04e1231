#include "engine/random.h"

namespace orb {

Random::Random(std::optional<uint64_t> s) {
    if (s) {
        gen_.seed(*s);
    } else {
        std::random_device rd;
        gen_.seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
    }
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return rangeInclusive(min, maxExclusive - 1);
}

int Random::rangeInclusive(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max);
    return dist(gen_);
}

}  // namespace orb
