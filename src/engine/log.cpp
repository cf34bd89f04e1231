/*
 * Keeps every line in memory for reading back, with an index marking how far drain has got.
 */
#include "engine/log.h"

#include <cstdio>

namespace orb {

void Log::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
        // The precision bounds the read, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

void Log::once(std::string_view key, LogLevel level, std::string_view text) {
    if (onceKeys_.insert(std::string(key)).second) write(level, text);
}

std::vector<Log::Line> Log::drain() {
    // Drained lines stay in lines_, so contains still searches them.
    std::vector<Line> out(lines_.begin() + static_cast<std::ptrdiff_t>(drained_), lines_.end());
    drained_ = lines_.size();
    return out;
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace orb
