#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace orb::scorefile {

// The games service's score file: a header line, then one line a board,
// "<board> <score>". Reading keeps every well-formed line; writing replaces
// the file atomically. Nothing here ever deletes or truncates a file it could
// not read.

inline constexpr const char* kHeader = "orbchess scores 1";
inline constexpr size_t kMaxLine = 256;            // bytes, without the line end
inline constexpr size_t kMaxBoardName = 64;        // bytes
inline constexpr size_t kMaxFileSize = 1u << 20;   // bytes read; the rest counts as damaged

using Scores = std::map<std::string, int64_t>;

struct Read {
    enum class Status {
        Missing,   // no file: no scores yet
        Read,      // a regular file, read (perhaps with damaged lines)
        Unusable,  // there, but not a regular file or not readable: never to be written
    };
    Status status = Status::Missing;
    Scores scores;       // the well-formed lines (the higher score of a repeated board)
    int damaged = 0;     // lines that were not well-formed, a wrong header included
    std::string reason;  // why the file is unusable
};

// Reads the file without blocking on anything that is not a regular file.
Read read(const std::filesystem::path& file);

// The file a path names once its symbolic links are followed (the path itself
// when it is none, or when a link points nowhere yet).
std::filesystem::path resolve(const std::filesystem::path& file);

// Moves the file aside, whole, to "<name>.damaged-<UTC time>" beside it; the
// new name, or nothing with `error` set.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, std::string& error);

// Writes the scores through a temporary file beside the target, flushed to
// the disk, then renamed over it. Refuses to replace anything that exists and
// is not a regular file.
bool write(const std::filesystem::path& file, const Scores& scores, std::string& error);

}  // namespace orb::scorefile
