#pragma once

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

}  // namespace orb
