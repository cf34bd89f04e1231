#include "engine/gl/frame_pacing.h"

#include <algorithm>

namespace orb::gl {

FramePacer FramePacer::forDisplay(int refreshHz, bool vsync) {
    constexpr double kIdleHz = 60.0;  // the game's update needs no more while nothing is drawn
    if (refreshHz <= 0) return FramePacer(1.0 / kIdleHz, 1.0 / 60.0);
    const double hz = static_cast<double>(refreshHz);
    // SDL reports whole hertz: a 60.02 Hz display says 60, and a cap of
    // exactly 60 would drop a frame now and then under a working vsync.
    return FramePacer(1.0 / std::min(hz, kIdleHz), vsync ? 1.0 / (hz + 1.0) : 1.0 / hz);
}

double FramePacer::next(double now, bool drew) {
    if (deadline_ < 0.0) deadline_ = now;
    deadline_ += drew ? drawn_ : idle_;
    if (deadline_ < now) deadline_ = now;
    return deadline_;
}

}  // namespace orb::gl
