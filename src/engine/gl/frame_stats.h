#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orb::gl {

// The figures `orbchess --stats` prints: how long the drawn frames took, how
// long the first one took to come, and what the process holds and burns.
// Fixed storage: a long run costs no more memory than a short one.
class FrameStats {
public:
    // A drawn frame's cost: from its start (after any wait for the next
    // refresh or the next event) to its end (swapped, and finished by the GPU).
    // The first frame is reported as `first_frame_ms` only: it carries the
    // one-time uploads and shader compiles.
    void addFrame(double seconds);
    // The time from the start of the program to the end of the first frame.
    void setFirstFrame(double seconds) { firstFrame_ = seconds; }
    // Process CPU time (all threads) when the first frame ended; the average
    // per frame is taken from there to report().
    void setCpuAtFirstFrame(double seconds) { cpuAtFirst_ = seconds; }

    int frames() const { return frames_; }
    // The share of the costs at or below which `fraction` (0..1) of them lie,
    // to the histogram's resolution; 0 with no frames.
    double quantileSeconds(double fraction) const;
    double maxSeconds() const { return max_; }

    // `stats frames=N median_ms=X p95_ms=Y max_ms=Z first_frame_ms=T rss_mb=M cpu_ms_per_frame=C`,
    // counting the first frame in N; RSS and CPU read now.
    std::string report() const;

    // The process's resident memory and its CPU time so far (user + system, all threads).
    static double residentMegabytes();
    static double processCpuSeconds();

private:
    static constexpr double kBinSeconds = 0.00001;  // 10 us
    static constexpr int kBins = 20000;             // up to 200 ms; longer frames go in the last bin
    std::array<uint32_t, kBins> bins_{};
    int frames_ = 0;  // every frame, the first included
    int measured_ = 0;
    double max_ = 0.0;
    double firstFrame_ = 0.0;
    double cpuAtFirst_ = 0.0;
};

}  // namespace orb::gl
