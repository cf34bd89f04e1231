/*
 * Gathers frame costs in a fixed histogram and sums them up in one line of text. addFrame() counts
 * each cost in a bin, and quantileSeconds() walks the bins instead of sorting stored values.
 * report() needs the first frame's time and CPU reading set beforehand, since both start at 0.
 */
#include "engine/gl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace orb::gl {

void FrameStats::addFrame(double seconds) {
    if (++frames_ == 1) return;  // the first frame is first_frame_ms
    ++measured_;
    max_ = std::max(max_, seconds);
    // A cost of 12.3456 ms lands in bin 1234, which quantileSeconds() reads back as 12.345 ms.
    const double bin = std::floor(seconds / kBinSeconds);
    ++bins_[static_cast<size_t>(std::clamp(bin, 0.0, static_cast<double>(kBins - 1)))];
}

// With 10 measured frames, 0.95 asks for the 10th smallest cost and 0.5 for the 5th.
double FrameStats::quantileSeconds(double fraction) const {
    if (measured_ == 0) return 0.0;
    // The smallest bin whose running count reaches the fraction; the bin's middle.
    const double wanted = std::max(1.0, std::ceil(fraction * measured_));
    double seen = 0.0;
    for (int b = 0; b < kBins; ++b) {
        seen += bins_[static_cast<size_t>(b)];
        // A bin's middle can lie above the largest cost seen, so the result is capped there.
        if (seen >= wanted) return std::min((b + 0.5) * kBinSeconds, max_);
    }
    return max_;
}

std::string FrameStats::report() const {
    const double cpu = processCpuSeconds() - cpuAtFirst_;
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats frames=%d median_ms=%.2f p95_ms=%.2f max_ms=%.2f first_frame_ms=%.1f rss_mb=%.1f "
                  "cpu_ms_per_frame=%.2f",
                  frames_, 1000.0 * quantileSeconds(0.5), 1000.0 * quantileSeconds(0.95), 1000.0 * max_,
                  1000.0 * firstFrame_, residentMegabytes(), measured_ > 0 ? 1000.0 * cpu / measured_ : 0.0);
    return line;
}

double FrameStats::residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second field is the resident size in pages; if reading fails the result is 0.
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double FrameStats::processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace orb::gl
