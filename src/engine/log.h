#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

enum class LogLevel { Info, Warning, Error };

// The debug log: every line is captured (tests and the headless driver read
// it back) and, when echo is on, also written to stderr.
class Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warn(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Writes the line only the first time this key is seen.
    void once(std::string_view key, LogLevel level, std::string_view text);

    const std::vector<Line>& lines() const { return lines_; }
    // Lines written since the previous drain.
    std::vector<Line> drain();
    bool contains(std::string_view text) const;

    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<Line> lines_;
    size_t drained_ = 0;
    std::set<std::string, std::less<>> onceKeys_;
    bool echo_ = false;
};

}  // namespace orb
