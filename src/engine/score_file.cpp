// The score file: its read, its aside copy and the change that stores wins
// under the lock. The journal's files are read and removed in
// score_journal.cpp, the steps both share are in score_steps.cpp.
#include "engine/score_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/score_journal.h"
#include "engine/score_steps.h"

namespace orb::scorefile {


namespace {

using namespace steps;

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The exclusive lock every change of the scores is made under: flock on
// "<name>.lock" beside the file (the file a link leads to, so that every
// name of it takes this one lock), held until it goes. The lock file is
// never removed, so two games always lock the same file, and never reached
// through a symbolic link, which could make a file anywhere. Taking it
// waits at most `wait` for another game that holds it.
class Lock {
public:
    Lock(const fs::path& file, std::chrono::milliseconds wait) {
        const std::string name = file.string() + ".lock";
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        fd_.fd = ::open(name.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
        if (fd_.fd < 0) {
            const int cause = errno;  // the reason the file cannot be made, not the fallback's
            if (cause != ELOOP) fd_.fd = ::open(name.c_str(), O_RDONLY | kFlags);  // a folder we may only read
            if (fd_.fd < 0) {
                errno = cause;
                if (cause == ELOOP) {
                    error_.code = ELOOP;
                    error_.text = "the lock file " + name + " is a symbolic link, which is never followed";
                } else {
                    error_.system("cannot create the lock file " + name);
                }
                return;
            }
        }
        const auto until = std::chrono::steady_clock::now() + wait;
        while (::flock(fd_.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                error_.system("cannot lock " + name);
                return;
            }
            if (std::chrono::steady_clock::now() >= until) {
                busy_ = true;
                error_.text = "another game holds the lock " + name;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        held_ = true;
    }
    bool held() const { return held_; }
    bool busy() const { return busy_; }
    const Failure& error() const { return error_; }

private:
    Fd fd_;
    bool held_ = false, busy_ = false;
    Failure error_;
};

// Removes the temporary files a save killed before its rename left beside
// the file, once they are old enough that no save can still be writing them.
std::vector<fs::path> removeLeftovers(const fs::path& file) {
    std::vector<fs::path> removed;
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(kLeftoverAge.count());
    eachSibling(file, ".tmp.", [&](const fs::path& p, const struct stat& st) {
        if (S_ISREG(st.st_mode) && st.st_mtime < before && ::unlink(p.c_str()) == 0) removed.push_back(p);
    });
    return removed;
}

void keepHigher(Scores& scores, std::string_view board, int64_t score) {
    auto [it, fresh] = scores.emplace(std::string(board), score);
    if (!fresh && score > it->second) it->second = score;
}

// The caller's word that a change is to stop where it stands, writing
// nothing more, and its turn between the steps of a read.
struct Halt {
    const Watch& watch;
    bool asked() const { return watch.giveUp && watch.giveUp(); }
    void meanwhile() const {
        if (watch.meanwhile) watch.meanwhile();
    }
};

// Whether a read that has taken `total` bytes since `start` is too slow to
// go on: past kMaxReadTime, below kMinReadRate.
bool tooSlow(std::chrono::steady_clock::time_point start, size_t total) {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took >= kMaxReadTime && static_cast<double>(total) < took.count() * static_cast<double>(kMinReadRate);
}

// Reads the file without blocking on anything that is not a regular file,
// line by line through a buffer of its own, in bounded memory, up to
// kMaxReadSize bytes and no slower than tooSlow() allows: what lies past
// them is not read, and counts as damaged. Past kMaxFileSize only the lines of
// `keep` are taken. A journal file's line is taken wherever it stands when
// that file is among `known`; the others' files are gone, and their lines
// with them. `gaveUp` turns true when the caller asked it to stop;
// `device` receives the file's device.
Read read(const fs::path& file, const Names& keep, const Known& known, const Halt& halt, bool& gaveUp,
          std::optional<uint64_t>& device) {
    const auto start = std::chrono::steady_clock::now();
    Read out;
    // Non-blocking, so that a FIFO in its place cannot hang the start.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        if (errno == ENOENT) return out;
        out.status = Read::Status::Unreadable;
        out.reason = systemError("cannot open it");
        return out;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = Read::Status::Unusable;
        out.reason = "it is not a regular file";
        return out;
    }
    out.status = Read::Status::Read;
    device = static_cast<uint64_t>(st.st_dev);

    std::string line;  // a line begun in an earlier buffer
    bool overlong = false, first = true;
    size_t total = 0;  // bytes read, to the end of the line at hand
    auto endLine = [&](std::string_view text) {
        // A line that ends past the bound counts only for the boards asked for.
        const bool within = total <= kMaxFileSize;
        if (overlong) {
            if (within) ++out.damaged;
        } else if (!text.empty()) {
            const std::optional<Line> l = parseLine(text, first, kHeader);
            if (!l) {
                if (within) ++out.damaged;
            } else if (l->header) {
            } else if (auto id = journalOf(l->board)) {
                if (known.count(idNumber(*id))) out.journals.emplace_back(*id);
            } else if (within || keep.find(l->board) != keep.end()) {
                keepHigher(out.scores, l->board, l->score);
            }
        }
        first = false;
        overlong = false;
    };
    char buf[16384];
    for (;;) {
        halt.meanwhile();
        if (halt.asked()) {
            gaveUp = true;
            return out;
        }
        if (total >= kMaxReadSize || tooSlow(start, total)) {
            out.cut = total >= kMaxReadSize ? Read::Cut::Size : Read::Cut::Time;
            break;
        }
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = Read::Status::Unreadable;
            out.reason = systemError("cannot read it");
            out.scores.clear();
            out.journals.clear();
            return out;
        }
        if (n == 0) break;
        const size_t got = static_cast<size_t>(n);
        for (size_t at = 0; at < got;) {
            const char* piece = buf + at;
            const char* end = static_cast<const char*>(std::memchr(piece, '\n', got - at));
            const size_t size = end ? static_cast<size_t>(end - piece) : got - at;
            total += size + (end ? 1 : 0);
            // Room for a CR after a full-length line.
            if (!overlong && line.size() + size > kMaxLine + 1) {
                overlong = true;
                line.clear();
            }
            if (overlong) {
                if (end) endLine({});
            } else if (end && line.empty()) {
                endLine({piece, size});  // a whole line in the buffer: no copy
            } else {
                line.append(piece, size);
                if (end) endLine(line);
            }
            if (end) line.clear();
            at += size + (end ? 1 : 0);
        }
    }
    // A line the bound cut off is not taken: its score may have lost digits.
    if ((!line.empty() || overlong) && out.cut == Read::Cut::None) endLine(line);
    // What lies past kMaxFileSize is read only for the boards asked for, and
    // what lies past a read's bounds not at all.
    out.longer = total > kMaxFileSize;
    if (out.longer || out.cut != Read::Cut::None) ++out.damaged;
    return out;
}

// Whether two files hold the same bytes (both of `size` bytes).
bool sameBytes(const fs::path& a, const fs::path& b, off_t size) {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    Fd fa{::open(a.c_str(), kFlags)}, fb{::open(b.c_str(), kFlags)};
    if (fa.fd < 0 || fb.fd < 0) return false;
    char ba[4096], bb[4096];
    for (off_t done = 0; done < size;) {
        const size_t want = static_cast<size_t>(std::min<off_t>(sizeof ba, size - done));
        if (::read(fa.fd, ba, want) != static_cast<ssize_t>(want) || ::read(fb.fd, bb, want) != static_cast<ssize_t>(want) ||
            std::memcmp(ba, bb, want) != 0)
            return false;
        done += static_cast<off_t>(want);
    }
    return true;
}

// Copies the file whole to `aside`, which does not exist, for a file system
// without hard links.
bool copyWhole(const fs::path& file, const fs::path& aside, off_t size, Failure& fail) {
    Fd from{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (from.fd < 0) {
        fail.system("cannot read " + file.string());
        return false;
    }
    return publish(
        file, aside,
        [&](int to) {
            char buf[65536];
            off_t done = 0;
            for (;;) {
                const ssize_t n = ::read(from.fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return false;
                if (n == 0) break;
                if (!writeAll(to, buf, static_cast<size_t>(n))) return false;
                done += n;
            }
            if (done != size) errno = EIO;  // the file changed under the copy
            return done == size;
        },
        fail);
}

// The longest file compared or copied whole.
constexpr off_t kCopyBound = static_cast<off_t>(kMaxReadSize);

// Keeps the file whole at "<name>.damaged-<UTC time>" beside it, as a second
// name of the same file, or as a copy where the file system has no hard
// links (never overwriting an older copy). A copy kept earlier of this very
// file, or of the same bytes, serves again, so there is one copy a content
// at most. The copy's name, or nothing with `fail` set.
std::optional<fs::path> keepCopy(const fs::path& file, Failure& fail) {
    struct stat self {};
    if (::stat(file.c_str(), &self) != 0) {
        fail.system("cannot keep a copy of " + file.string());
        return std::nullopt;
    }
    // A copy of this very file kept earlier (at a start whose write-back
    // failed) serves again; so does one of the same bytes.
    std::optional<fs::path> kept, same;
    eachSibling(file, ".damaged-", [&](const fs::path& p, const struct stat& st) {
        if (kept || !S_ISREG(st.st_mode)) return;
        if (st.st_dev == self.st_dev && st.st_ino == self.st_ino)
            kept = p;
        else if (!same && st.st_size == self.st_size && st.st_size <= kCopyBound && sameBytes(p, file, st.st_size))
            same = p;
    });
    if (kept || same) return kept ? kept : same;

    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 0; n < 100; ++n) {
        fs::path aside = n == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(n));
        // A second name needs no blocks of the disk (on tmpfs it takes an
        // inode), and link() never overwrites an existing copy.
        if (::link(file.c_str(), aside.c_str()) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == ENOSPC || errno == EDQUOT || errno == EROFS) {  // no copy could be made either
            fail.system("cannot keep a copy of " + file.string());
            return std::nullopt;
        }
        // No hard links here (vfat, exFAT, some network shares): a copy.
        // Copies are made under the lock only, so the free name stays free.
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (self.st_size > kCopyBound) {
            // Far past anything the game writes (a sparse file, say): not
            // copied, so left where it is.
            fail.code = EFBIG;
            fail.text = "cannot keep a copy of " + file.string() + ": it is longer than " +
                        std::to_string(kMaxReadSize) + " bytes";
            return std::nullopt;
        }
        if (copyWhole(file, aside, self.st_size, fail)) return aside;
        fail.text = "cannot keep a copy of " + file.string() + ": " + fail.text;
        return std::nullopt;
    }
    fail.text = "cannot keep a copy of " + file.string() + ": too many copies";
    return std::nullopt;
}

// The file's text for these scores and the journal files they hold.
std::string render(const Scores& scores, const std::vector<std::string>& journals) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [board, score] : scores) text += board + " " + std::to_string(score) + "\n";
    for (const std::string& id : journals) text += kJournalLine + id + " 1\n";
    return text;
}

size_t lineSize(const std::string& board, int64_t score) {
    char digits[24];
    return board.size() + 2 + static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, score).ptr - digits);
}

// A journal file's line in the score file: "~wins.", 16 hex digits, " 1\n".
constexpr size_t kJournalLineSize = std::char_traits<char>::length(kJournalLine) + 16 + 3;

// The bytes of the header and the boards' lines.
size_t boardsSize(const Scores& scores) {
    size_t size = std::strlen(kHeader) + 1;
    for (const auto& [board, score] : scores) size += lineSize(board, score);
    return size;
}

// What adding `wins` adds to boardsSize(scores).
size_t growth(const Scores& scores, const Scores& wins) {
    size_t grown = 0;
    for (const auto& [board, won] : wins) {
        const auto it = scores.find(board);
        if (it == scores.end())
            grown += lineSize(board, won);
        else
            grown += lineSize(board, addScores(it->second, won)) - lineSize(board, it->second);
    }
    return grown;
}

// Room left below kMaxFileSize once boards have had to be left out, so that
// the game's own boards can grow without another copy at every win, and a
// batch of the journal's lines fits.
constexpr size_t kRoom = 4096;

// The boards to leave out so that the file stays within kMaxFileSize with
// `lines` lines of journal files: the last in order among those not kept,
// until kRoom is free. None when they fit and none were cut off when the
// file was read.
std::vector<std::string> overflow(const Scores& scores, size_t lines, const Names& keep, bool cut) {
    size_t size = boardsSize(scores) + lines * kJournalLineSize;
    std::vector<std::string> out;
    if (size <= kMaxFileSize && !cut) return out;
    for (auto it = scores.rbegin(); it != scores.rend() && size > kMaxFileSize - kRoom; ++it) {
        if (keep.count(it->first)) continue;
        size -= lineSize(it->first, it->second);
        out.push_back(it->first);
    }
    return out;
}

// Writes the scores (and the lines of the journal files they hold) through
// a temporary file, flushed, then renamed over the file. Refuses to replace
// anything that exists and is not a regular file.
bool write(const fs::path& file, const Scores& scores, const std::vector<std::string>& journals, Failure& fail) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fail.text = file.string() + " is not a regular file";
        return false;
    }
    const std::string text = render(scores, journals);
    return publish(file, file, [&](int fd) { return writeAll(fd, text.data(), text.size()); }, fail);
}

// A change in the making: what it was asked, and what it has found.
struct Change {
    const Scores& wins;
    bool atStart;
    const SaveOptions& options;
    Halt halt;
    fs::path target;  // the file a link at the name leads to
    Journal journal;
    Update u;
};

// Whether the folder is where the file was found before (inPlace, in the
// steps): else nothing is done.
bool inPlace(Change& c) {
    Failure fail;
    if (steps::inPlace(c.target, c.options.place, fail)) return true;
    c.u.error = fail.text;
    c.u.errorCode = fail.code;
    return false;
}

// Finds the file a link at the name leads to, and makes the folders of both
// for a first win. False when a folder cannot be reached: nothing is done.
// Without wins nothing is made: no folder, so no file, no journal and
// nothing to tidy.
bool reachFolders(const fs::path& file, Change& c) {
    Update& u = c.u;
    // The lock, the journal and the temporary files lie beside the file a
    // link there leads to, so that every name of one file takes one lock.
    c.target = resolve(file);
    if (!inPlace(c)) return false;
    if (!c.wins.empty() && !makeFolder(file.parent_path(), u.error, u.errorCode)) return false;
    c.target = resolve(file);  // a link in a folder just made
    const fs::path folder = c.target.parent_path();
    if (!c.wins.empty()) return folder == file.parent_path() || makeFolder(folder, u.error, u.errorCode);
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 && errno == ENOENT) {
        u.reached = true;  // no folder yet: no scores yet, and nothing to make without a win
    } else {
        u.error = "the folder " + folder.string() + " cannot be reached";
        u.errorCode = ENOTDIR;
    }
    return false;
}

// A device, a FIFO, a folder or a socket where the file should be is
// refused before anything is made beside it.
bool refuseOddFile(Change& c) {
    if (!notRegular(c.target)) return false;
    c.u.reached = true;
    c.u.read.status = Read::Status::Unusable;
    c.u.read.reason = "it is not a regular file";
    c.u.error = "it cannot be used (" + c.u.read.reason + ")";
    return true;
}

// Reads the journal, then the file: a journal file another game removes in
// between is one whose wins the file then holds. False when the file cannot
// be used, or the read gave up.
bool readAll(Change& c) {
    Update& u = c.u;
    c.journal = readJournal(c.target, u.unreadable);
    if (c.halt.asked()) {
        u.gaveUp = true;
        return false;
    }
    Names keep(c.options.keep.begin(), c.options.keep.end());
    for (const auto& [board, won] : c.wins) keep.insert(board);
    for (const JournalFile& j : c.journal.files)
        for (const auto& [board, won] : j.wins) keep.insert(board);
    const auto began = std::chrono::steady_clock::now();
    u.read = read(c.target, keep, c.journal.known, c.halt, u.gaveUp, u.place.file);
    u.read.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    if (u.gaveUp) return false;
    u.reached = true;
    bool there = false;
    if (const auto folder = deviceOf(folderOf(c.target), there); there) u.place.folder = folder;
    if (u.read.status == Read::Status::Read || u.read.status == Read::Status::Missing) return true;
    u.error = (u.read.status == Read::Status::Unusable ? "it cannot be used (" : "it cannot be read (") + u.read.reason + ")";
    return false;
}

// What the change would store: the file's scores with the caller's wins and
// those of the journal files the file does not hold yet.
void tally(Change& c) {
    Update& u = c.u;
    sortJournal(c.journal, u.read, u.journaled);
    addWins(u.waiting, u.journaled, nullptr);
    u.scores = u.read.scores;
    addWins(u.scores, u.waiting, &u.saturated);
    for (const JournalFile& j : c.journal.files) u.counted.push_back(j.id);
}

// Keeps the file whole beside it when it is damaged or boards are to be left
// out, then leaves them out of the scores. False when no copy could be kept.
bool setAside(Change& c, const std::vector<std::string>& left, Failure& fail) {
    Update& u = c.u;
    if (u.read.damaged > 0 || !left.empty()) {
        // What is not written back stays whole in the copy.
        u.aside = keepCopy(c.target, fail);
        if (!u.aside) return false;
    }
    for (const std::string& board : left) u.scores.erase(board);
    u.left = left;
    return true;
}

std::string tooLong(const fs::path& target) {
    return "the score file " + target.string() + " would pass " + std::to_string(kMaxFileSize) + " bytes";
}

// Writes the file's scores with the caller's wins, then the journal's, batch
// by batch: each batch as many journal files as keep the file, their lines
// counted, within kMaxFileSize, and its files removed once it is written.
// `lines` are the journal files whose lines every write keeps. The number of
// fresh journal files written; `fail` says why the rest were not.
size_t writeBatches(Change& c, std::vector<std::string>& lines, Failure& fail) {
    Update& u = c.u;
    const std::vector<const JournalFile*>& fresh = c.journal.fresh;
    Scores scores = u.read.scores;
    for (const std::string& board : u.left) scores.erase(board);
    addWins(scores, c.wins, nullptr);
    size_t size = boardsSize(scores);
    size_t next = 0;  // the first of `fresh` not written
    // A batch adds to `scores` in place: a batch that is not written ends the loop.
    for (bool first = true; !c.halt.asked(); first = false) {
        size_t end = next;
        std::vector<std::string> written = lines;
        for (; end < fresh.size(); ++end) {
            const JournalFile& j = *fresh[end];
            const size_t grown = size + growth(scores, j.wins);
            if (grown + (written.size() + 1) * kJournalLineSize > kMaxFileSize) break;
            addWins(scores, j.wins, nullptr);
            size = grown;
            written.push_back(j.id);
        }
        if (end == next && !first) break;  // all written, or the next does not fit even alone
        if (size + written.size() * kJournalLineSize > kMaxFileSize) {
            fail.code = EFBIG;
            fail.text = tooLong(c.target);
            break;
        }
        if (!write(c.target, scores, written, fail)) break;
        u.written = true;
        const size_t from = std::exchange(next, end);
        dropWritten({fresh.begin() + static_cast<std::ptrdiff_t>(from), fresh.begin() + static_cast<std::ptrdiff_t>(next)},
                    lines, c.target);
        u.journals += static_cast<int>(next - from);
    }
    return next;
}

// Under the lock: reads the file and the journal, keeps a damaged file
// aside, adds the wins and the journal's and writes the result when there
// is anything to write, then removes the journal files it holds. Journal
// files too many for one file within kMaxFileSize are added in batches, a
// replacement of the file each. Without the lock (another game holds it, or
// it cannot be made) it only reads.
Update change(const fs::path& file, const Scores& wins, bool atStart, const SaveOptions& options, Halt halt) {
    Change c{wins, atStart, options, halt, {}, {}, {}};
    Update& u = c.u;
    u.waiting = wins;
    if (!reachFolders(file, c) || refuseOddFile(c)) return u;
    const Lock lock(c.target, options.wait);
    auto unlocked = [&] {
        u.busy = lock.busy();
        u.error = lock.error().text;
        u.errorCode = lock.error().code;
        return u;
    };
    // Without the lock the file is read all the same, for the scores it
    // holds and the journal's wins that wait with the caller's.
    if (!readAll(c)) return u;
    if (atStart && lock.held()) u.removed = removeLeftovers(c.target);
    tally(c);
    if (!lock.held()) return unlocked();
    std::vector<std::string> lines = dropHeld(c.journal, u.read, c.target);  // kept by every write
    Names kept(options.keep.begin(), options.keep.end());
    for (const auto& [board, won] : u.waiting) kept.insert(board);
    const size_t batch = c.journal.fresh.empty() ? 0 : 1;
    Failure fail;
    auto failed = [&] {
        u.error = fail.text;
        u.errorCode = fail.code;
        return u;
    };
    if (!setAside(c, overflow(u.scores, lines.size() + batch, kept, u.read.longer), fail)) return failed();
    if (u.waiting.empty() && u.read.damaged == 0 && u.left.empty()) return u;
    const size_t next = writeBatches(c, lines, fail);
    u.gaveUp = c.halt.asked();
    if (!u.written) return failed();
    // What still waits: journal files that did not fit, or whose batch could not be written.
    u.journaled.clear();
    for (size_t i = next; i < c.journal.fresh.size(); ++i) addWins(u.journaled, c.journal.fresh[i]->wins, nullptr);
    u.waiting = u.journaled;
    if (u.waiting.empty()) return u;
    if (fail.text.empty()) {
        fail.code = EFBIG;
        fail.text = tooLong(c.target);
    }
    return failed();
}

}  // namespace

Update load(const fs::path& file, const std::vector<std::string>& keep, const Watch& watch) {
    const SaveOptions options{{}, keep, {}, watch};
    return change(file, {}, true, options, Halt{options.watch});
}

Update save(const fs::path& file, const Scores& wins, const SaveOptions& options) {
    return change(file, wins, false, options, Halt{options.watch});
}

}  // namespace orb::scorefile
