#include "engine/random.h"

#include <algorithm>

namespace orb {

Random::Random(std::optional<uint64_t> s) {
    if (s) {
        gen_.seed(*s);
    } else {
        std::random_device rd;
        gen_.seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
    }
}

void Random::seed(uint64_t s) {
    gen_.seed(s);
    queued_.clear();
    mode_ = Mode::Generator;
}

int Random::rangeInclusive(int min, int max) {
    if (max <= min) return min;
    if (!queued_.empty()) {
        // A scripted value outside the range would reach callers that index by it.
        int v = std::clamp(queued_.front(), min, max);
        queued_.pop_front();
        return v;
    }
    if (mode_ == Mode::Lowest) return min;
    if (mode_ == Mode::Highest) return max;
    std::uniform_int_distribution<int> dist(min, max);
    return dist(gen_);
}

}  // namespace orb
