#pragma once

// What the score store's steps pass each other: the file's format and
// bounds, the scores, what a read found and what a change found and did.
// The file itself, its journal and its changes are described in
// score_file.h.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orb::scorefile {

inline constexpr const char* kHeader = "orbchess scores 1";
inline constexpr const char* kJournalHeader = "orbchess wins 1";
// The score file's line for a journal file it holds the wins of: this, then the journal's 16 hex digits.
inline constexpr const char* kJournalLine = "~wins.";
inline constexpr size_t kMaxLine = 256;            // bytes, without the line end
inline constexpr size_t kMaxBoardName = 64;        // bytes
// Bytes of a file read for every board: a longer one counts as damaged, and
// none written is longer, the journal's lines counted. Past it the file is
// still read, line by line up to kMaxReadSize, but only for the lines of the
// boards asked for and of the journal files beside it; the file stays whole
// in its copy.
inline constexpr size_t kMaxFileSize = 1u << 20;
// The most of a file that is ever read, and how slow a read may be: one that
// has run kMaxReadTime at less than kMinReadRate bytes a second stops, so
// that no read runs longer than kMaxReadSize / kMinReadRate seconds (512 s).
// No file the game wrote comes near either (it writes at most kMaxFileSize).
// Past them the rest is not read and the file counts as damaged, kept whole
// beside it before anything is written; a sparse file, one with no end or a
// very slow one cannot hold the game up.
inline constexpr size_t kMaxReadSize = size_t{128} << 20;
inline constexpr std::chrono::seconds kMaxReadTime{30};
inline constexpr size_t kMinReadRate = size_t{256} << 10;
// A journal file: a few boards' lines; a longer one is left as it is.
inline constexpr size_t kMaxJournalSize = 4096;
// Temporary files of a save killed before its rename, older than this, are
// removed when the game starts.
inline constexpr std::chrono::seconds kLeftoverAge{60};

using Scores = std::map<std::string, int64_t>;

struct Read {
    enum class Status {
        Missing,   // no file: no scores yet
        Read,      // a regular file, read (perhaps with damaged lines)
        Unusable,    // there, but not a regular file: never to be written, nothing made beside it
        Unreadable,  // there, but it cannot be opened or read now: never written, read again later
    };
    Status status = Status::Missing;
    Scores scores;       // the well-formed lines (the higher score of a repeated board)
    std::vector<std::string> journals;  // the journal files beside it whose wins it holds (their hex digits)
    int damaged = 0;     // lines that were not well-formed, a wrong header included, and a file past kMaxFileSize
    bool longer = false; // the file passes kMaxFileSize: past it only the boards asked for are read
    // The read stopped at kMaxReadSize, or as too slow past kMaxReadTime: the rest is not read.
    enum class Cut { None, Size, Time };
    Cut cut = Cut::None;
    std::string reason;  // why the file is unusable or unreadable
    std::chrono::milliseconds took{0};  // how long its read ran
};

// Where a change found the file: the devices of the folder it lies in (the
// folder of the file a link at the name leads to) and of the file itself.
// A later change that finds the folder on another device, or gone, or the
// file gone with a device of its own, counts the folder as out of reach: a
// drive gone from under its mount point leaves the empty mount point, and
// nothing is written there.
struct Place {
    std::optional<uint64_t> folder;
    std::optional<uint64_t> file;
};

// What a change is told and asked while it runs on the score worker.
struct Watch {
    std::function<bool()> giveUp;     // true: stop at the next step, writing nothing more
    std::function<void()> meanwhile;  // called between the steps of a read, however long it runs
};

// What a change of the file found and did.
struct Update {
    // The file was looked for and read (or found missing, or unusable): the
    // change returned before it when a folder could not be reached, or when
    // the read gave up. Only then do `read` and `scores` say what is stored.
    bool reached = false;
    bool gaveUp = false;                        // the caller asked the read to give up: nothing was written
    Place place;                                // where it found the folder and the file (when it reached them)
    Read read;                                  // the file as it stood under the lock
    Scores scores;                              // as stored now: what was written, or read plus the wins
    std::optional<std::filesystem::path> aside;  // where the damaged file is kept whole
    bool written = false;                       // the file was replaced
    bool busy = false;                          // another game held the lock: nothing was written
    // Wins not stored: the caller's and the journal's; once written, those of
    // journal files that did not fit.
    Scores waiting;
    Scores journaled;                           // of `waiting`, those of journal files: on the disk
    int journals = 0;                           // journal files whose wins were written now
    struct Unread {
        std::filesystem::path path;
        std::string why;  // "cannot be read (...)", "is not whole"
    };
    std::vector<Unread> unreadable;             // journal files that cannot be added, left as they are
    std::vector<std::string> saturated;         // boards whose score stopped at the top of its range
    std::vector<std::string> left;              // boards left out to keep the file within kMaxFileSize (kept in `aside`)
    std::vector<std::filesystem::path> removed; // leftover temporary files removed
    std::vector<std::string> counted;           // the journal files whose wins `scores` holds (their hex digits)
    std::string error;                          // why nothing was written (empty: nothing needed writing)
    int errorCode = 0;                          // the errno of that failure (0: none, or another game's lock)
};

// a + b for scores, which are never negative: the top of the range when the
// sum would pass it; `*saturated` (when given) says whether it stopped there.
inline int64_t addScores(int64_t a, int64_t b, bool* saturated = nullptr) {
    int64_t sum = 0;
    const bool over = __builtin_add_overflow(a, b, &sum);
    if (saturated) *saturated = over;
    return !over ? sum : b < 0 ? INT64_MIN : INT64_MAX;
}

}  // namespace orb::scorefile
