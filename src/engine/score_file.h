#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orb::scorefile {

// The games service's score file: a header line, then one line a board,
// "<board> <score>". Reading keeps every well-formed line; writing replaces
// the file atomically. Nothing here ever deletes or truncates a file it could
// not read, and a damaged file stays where it is until its good lines have
// replaced it.
//
// Several games may share one file: every change is made under an exclusive
// lock (flock on "<name>.lock" beside the file), on the file as it is then,
// so that each game's wins add to the others'.

inline constexpr const char* kHeader = "orbchess scores 1";
inline constexpr size_t kMaxLine = 256;            // bytes, without the line end
inline constexpr size_t kMaxBoardName = 64;        // bytes
inline constexpr size_t kMaxFileSize = 1u << 20;   // bytes read; the rest counts as damaged
// Temporary files of a save killed before its rename, older than this, are
// removed when the game starts.
inline constexpr std::chrono::seconds kLeftoverAge{60};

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

// What a change of the file found and did.
struct Update {
    Read read;                                  // the file as it stood under the lock
    Scores scores;                              // as stored now: what was written, or read plus the wins
    std::optional<std::filesystem::path> aside;  // where the damaged file is kept whole
    bool written = false;                       // the file was replaced
    std::vector<std::string> saturated;         // boards whose score stopped at the top of its range
    std::vector<std::filesystem::path> removed; // leftover temporary files removed
    std::string error;                          // why nothing was written (empty: nothing needed writing)
};

// At the start of a game: under the lock, removes leftover temporary files
// and reads the file; a damaged one is kept whole beside it (a hard link:
// it needs no room on the disk) and its good lines are written back.
Update load(const std::filesystem::path& file);

// A save: under the lock, reads the file as it is now, adds `wins` to it
// board by board (a score stops at the top of its range) and replaces it.
// A damaged file is kept beside it first. When anything fails the file is
// left as it was and `error` says why.
Update save(const std::filesystem::path& file, const Scores& wins);

// a + b for scores, which are never negative: the top of the range when the
// sum would pass it; `*saturated` (when given) says whether it stopped there.
int64_t addScores(int64_t a, int64_t b, bool* saturated = nullptr);

}  // namespace orb::scorefile
