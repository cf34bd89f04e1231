#pragma once

#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace orb::test {

// The figures line of --stats: its value of one figure, or -1 with no such line.
inline double figure(const std::string& output, const std::string& name) {
    static const std::regex line(
        "stats frames=([0-9]+) median_ms=([0-9.]+) p95_ms=([0-9.]+) max_ms=([0-9.]+) first_frame_ms=([0-9.]+) "
        "rss_mb=([0-9.]+) cpu_ms_per_frame=([0-9.]+)");
    const char* names[] = {"frames", "median_ms", "p95_ms", "max_ms", "first_frame_ms", "rss_mb", "cpu_ms_per_frame"};
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        for (size_t i = 0; i < std::size(names); ++i)
            if (name == names[i]) return std::stod(m[i + 1].str());
    }
    return -1.0;
}

}  // namespace orb::test
