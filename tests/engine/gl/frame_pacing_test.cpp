#include <gtest/gtest.h>

#include "engine/gl/frame_pacing.h"

namespace orb::gl {
namespace {

TEST(FramePacer, PacesAtTheRefreshOrAtSixtyWhenTheRefreshIsUnknown) {
    const FramePacer unknown = FramePacer::forDisplay(0, true);
    EXPECT_DOUBLE_EQ(unknown.idlePeriod(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(unknown.drawnPeriod(), 1.0 / 60.0);
    const FramePacer noVsync = FramePacer::forDisplay(144, false);
    EXPECT_DOUBLE_EQ(noVsync.idlePeriod(), 1.0 / 60.0);  // nothing drawn: 60 updates a second are plenty
    EXPECT_DOUBLE_EQ(noVsync.drawnPeriod(), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(FramePacer::forDisplay(50, false).idlePeriod(), 1.0 / 50.0);
    // Under vsync the swap holds drawn frames; the pacer only caps them, a little above the refresh.
    const FramePacer vsync = FramePacer::forDisplay(60, true);
    EXPECT_DOUBLE_EQ(vsync.idlePeriod(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(vsync.drawnPeriod(), 1.0 / 61.0);
}

TEST(FramePacer, DeadlinesAreAPeriodApartWhateverTheWorkAndTheOversleep) {
    FramePacer pacer(0.01, 0.02);
    double due = pacer.next(0.0, false);
    EXPECT_DOUBLE_EQ(due, 0.01);
    // Each iteration starts a little late and takes a while: the deadlines do not drift.
    for (int i = 0; i < 1000; ++i) due = pacer.next(due + 0.004, false);
    EXPECT_NEAR(due, 0.01 * 1001, 1e-9);
    EXPECT_NEAR(pacer.next(due + 0.001, true), due + 0.02, 1e-12);
}

TEST(FramePacer, AnIterationThatOverranStartsTheNextAtOnceWithNoBurstAfter) {
    FramePacer pacer(0.01, 0.01);
    EXPECT_DOUBLE_EQ(pacer.next(0.0, true), 0.01);
    EXPECT_DOUBLE_EQ(pacer.next(0.5, true), 0.5);  // half a second late: go now
    EXPECT_DOUBLE_EQ(pacer.next(0.501, true), 0.51);  // then a period on, not a run to catch up
}

}  // namespace
}  // namespace orb::gl
