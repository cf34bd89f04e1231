/*
 * Checks the frame time figures: quantiles from a histogram, an exact maximum, and the one-line
 * report. The first frame counts towards the number of frames but is kept out of the quantiles and
 * the maximum.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/gl/frame_stats.h"

namespace orb::gl {
namespace {

TEST(FrameStats, QuantilesOfTheFramesAfterTheFirst) {
    FrameStats stats;
    stats.addFrame(0.5);  // the first frame: reported apart
    // Times of 1 to 100 ms put the median at 50 ms and the 95th percentile at 95 ms. The 0.5 s
    // first frame would otherwise be the maximum.
    for (int ms = 1; ms <= 100; ++ms) stats.addFrame(ms / 1000.0);
    EXPECT_EQ(stats.frames(), 101);
    EXPECT_NEAR(stats.quantileSeconds(0.5), 0.050, 0.00002);
    EXPECT_NEAR(stats.quantileSeconds(0.95), 0.095, 0.00002);
    EXPECT_DOUBLE_EQ(stats.maxSeconds(), 0.1);
}

TEST(FrameStats, FramesPastTheHistogramFallInItsLastBinAndStillSetTheMax) {
    FrameStats stats;
    stats.addFrame(0.1);
    stats.addFrame(0.004);
    stats.addFrame(1.5);  // beyond the histogram
    stats.addFrame(2.0);
    EXPECT_NEAR(stats.quantileSeconds(0.5), 0.2, 1e-5);  // the last bin, no further
    EXPECT_DOUBLE_EQ(stats.maxSeconds(), 2.0);
}

TEST(FrameStats, NoFramesNoFigures) {
    FrameStats stats;
    // With no frame, or only the first, a quantile is 0.
    EXPECT_EQ(stats.quantileSeconds(0.5), 0.0);
    stats.addFrame(0.2);
    EXPECT_EQ(stats.quantileSeconds(0.5), 0.0);
}

TEST(FrameStats, ReportsOneLineOfEveryFigure) {
    FrameStats stats;
    stats.addFrame(0.2);
    stats.setFirstFrame(0.125);
    stats.setCpuAtFirstFrame(FrameStats::processCpuSeconds());
    stats.addFrame(0.006);
    stats.addFrame(0.008);
    const std::string line = stats.report();
    // The quantiles may read 0.01 ms high because they come from bins; the maximum is exact. The
    // first frame's figure is the 125 ms set by hand, not the 200 ms added.
    EXPECT_TRUE(std::regex_match(line, std::regex("stats frames=3 median_ms=6\\.0[01] p95_ms=8\\.0[01] max_ms=8\\.00 "
                                                  "first_frame_ms=125\\.0 rss_mb=[0-9]+\\.[0-9] "
                                                  "cpu_ms_per_frame=[0-9]+\\.[0-9]{2}")))
        << line;
}

TEST(FrameStats, ReadsTheProcessItRunsIn) {
    EXPECT_GT(FrameStats::residentMegabytes(), 1.0);
    EXPECT_GE(FrameStats::processCpuSeconds(), 0.0);
}

}  // namespace
}  // namespace orb::gl
