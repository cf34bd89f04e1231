#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>

namespace orb {

// Random integers. Unseeded by default; a seed makes a run repeatable. Tests
// can script the draws: queued values are returned first, in order, and in
// the lowest or highest mode every draw returns that end of its range, until
// the next seed.
class Random {
public:
    enum class Mode { Generator, Lowest, Highest };

    explicit Random(std::optional<uint64_t> seed = std::nullopt);

    // Reseeds the generator and ends every script: the queue and the mode.
    void seed(uint64_t seed);
    // The next draws return these values, each brought into its draw's range.
    void queue(std::span<const int> values) { queued_.insert(queued_.end(), values.begin(), values.end()); }
    void setMode(Mode m) { mode_ = m; }

    // An integer from min to max, both included; min when max <= min.
    int rangeInclusive(int min, int max);

private:
    std::mt19937_64 gen_;
    std::deque<int> queued_;
    Mode mode_ = Mode::Generator;
};

}  // namespace orb
