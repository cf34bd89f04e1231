#include "engine/gl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace orb::gl {

void FrameStats::addFrame(double seconds) {
    if (++frames_ == 1) return;  // the first frame is first_frame_ms
    ++measured_;
    max_ = std::max(max_, seconds);
    const double bin = std::floor(seconds / kBinSeconds);
    ++bins_[static_cast<size_t>(std::clamp(bin, 0.0, static_cast<double>(kBins - 1)))];
}

double FrameStats::quantileSeconds(double fraction) const {
    if (measured_ == 0) return 0.0;
    // The smallest bin whose running count reaches the fraction; the bin's middle.
    const double wanted = std::max(1.0, std::ceil(fraction * measured_));
    double seen = 0.0;
    for (int b = 0; b < kBins; ++b) {
        seen += bins_[static_cast<size_t>(b)];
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
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double FrameStats::processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double FrameStats::secondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot;
    // the command name before it is in parentheses and may hold spaces.
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field;) ++i;  // fields 3..21
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return 0.0;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // The start is rounded down to a tick, so this errs long by at most a tick.
    const double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec) - started;
}

}  // namespace orb::gl
