#pragma once

namespace orb::gl {

// When the window's loop runs its next iteration. Every iteration runs the
// game's update (so delayed calls, clocks and the computer's replies keep
// their time) but draws only when the picture changed; the pacer holds both
// to the display's refresh, so that a game left alone wakes 60 times a second
// for a few hundred microseconds of work and sleeps the rest.
//
// Deadlines are absolute, one period after the last, so that the oversleeping
// of each wait does not add up; an iteration that overran starts the next at
// once and the deadlines restart from there, with no burst to catch up.
class FramePacer {
public:
    // `idlePeriod` paces the iterations that draw nothing, `drawnPeriod` the
    // ones that swap (shorter where vsync, not the pacer, is meant to hold them).
    FramePacer(double idlePeriod, double drawnPeriod) : idle_(idlePeriod), drawn_(drawnPeriod) {}

    // The periods for a display: its refresh in Hz, 0 when unknown (then 60 Hz);
    // whether the driver took the request for vsync. A driver may take it
    // and still not wait (SDL's offscreen driver does): the pacer caps the
    // frame rate just above the refresh, so it never fights a vsync that works.
    // Iterations that draw nothing run at the refresh, but no more than 60 a second.
    static FramePacer forDisplay(int refreshHz, bool vsync);

    // Called at the end of each iteration, at time `now` (seconds on a steady
    // clock): the time the next one should start.
    double next(double now, bool drew);

    double idlePeriod() const { return idle_; }
    double drawnPeriod() const { return drawn_; }

private:
    double idle_;
    double drawn_;
    double deadline_ = -1.0;  // when the current iteration was due; < 0 before the first
};

}  // namespace orb::gl
