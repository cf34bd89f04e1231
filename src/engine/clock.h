#pragma once

#include <chrono>
#include <cstdint>

namespace orb {

// Frame time: seconds since the application started, and the last frame's length.
class Clock {
public:
    double time() const { return time_; }
    double delta() const { return delta_; }
    uint64_t frame() const { return frame_; }

    void advance(double dt) {
        delta_ = dt;
        time_ += dt;
        ++frame_;
    }

private:
    double time_ = 0.0;
    double delta_ = 0.0;
    uint64_t frame_ = 0;
};

// Real time in seconds, from a monotonic clock, whatever the frame rate:
// what the network keeps its deadlines by, since the other device and the
// wire run in real time. A test may hand in a clock of its own to drive.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double seconds() const = 0;
};

// The system's steady clock.
class SteadyClock final : public RealClock {
public:
    double seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    static const SteadyClock& instance() {
        static const SteadyClock clock;
        return clock;
    }
};

}  // namespace orb
