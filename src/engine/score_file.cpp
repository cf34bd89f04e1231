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

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/numbers.h"

namespace orb::scorefile {

namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes a descriptor when it goes.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string folderOf(const fs::path& file) {
    return file.parent_path().empty() ? std::string(".") : file.parent_path().string();
}

// The names in the file's folder that begin with the file's name and `tail`,
// with what lstat says of each.
template <class Visit>
void eachSibling(const fs::path& file, const std::string& tail, Visit visit) {
    const std::string prefix = file.filename().string() + tail;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().rfind(prefix, 0) != 0) continue;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0) visit(p, st);
    }
}

// The exclusive lock every change of the scores is made under: flock on
// "<name>.lock" beside the file, held until it goes. The lock file is never
// removed, so two games always lock the same file. Taking it waits at most
// `wait` for another game that holds it.
class Lock {
public:
    Lock(const fs::path& file, std::chrono::milliseconds wait) {
        const std::string name = file.string() + ".lock";
        fd_.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd_.fd < 0) {
            const int cause = errno;  // the reason the file cannot be made, not the fallback's
            fd_.fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a folder we may only read
            if (fd_.fd < 0) {
                errno = cause;
                error_ = systemError("cannot create the lock file " + name);
                return;
            }
        }
        const auto until = std::chrono::steady_clock::now() + wait;
        while (::flock(fd_.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                error_ = systemError("cannot lock " + name);
                return;
            }
            if (std::chrono::steady_clock::now() >= until) {
                busy_ = true;
                error_ = "another game holds the lock " + name;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        held_ = true;
    }
    bool held() const { return held_; }
    bool busy() const { return busy_; }
    const std::string& error() const { return error_; }

private:
    Fd fd_;
    bool held_ = false, busy_ = false;
    std::string error_;
};

// 16 random hex digits for a temporary file's name.
std::string randomSuffix() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No entropy at hand: time, pid and a counter; O_EXCL settles the rest.
        static uint64_t counter = 0;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        bits = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
               (static_cast<uint64_t>(::getpid()) << 48) ^ ++counter * 0x9E3779B97F4A7C15ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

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

bool boardName(std::string_view name) {
    if (name.empty() || name.size() > kMaxBoardName) return false;
    for (char ch : name)
        if (ch <= ' ' || ch >= 127) return false;
    return true;
}

// One line, without its line end: the header (first line only) or a score.
// False for anything else.
bool takeLine(std::string_view line, bool first, Scores& scores) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first && line == kHeader) return true;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, space);
    auto score = parseWhole(line.substr(space + 1), 0, INT64_MAX);
    if (!boardName(name) || !score) return false;
    auto [it, fresh] = scores.emplace(std::string(name), *score);
    if (!fresh && *score > it->second) it->second = *score;
    return true;
}

// Reads the file without blocking on anything that is not a regular file.
Read read(const fs::path& file) {
    Read out;
    // Non-blocking, so that a FIFO in its place cannot hang the start.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        if (errno == ENOENT) return out;
        out.status = Read::Status::Unusable;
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

    std::string line;
    bool overlong = false, first = true;
    size_t total = 0;
    char buf[4096];
    auto endLine = [&] {
        if (overlong || (!line.empty() && !takeLine(line, first, out.scores))) ++out.damaged;
        first = false;
        line.clear();
        overlong = false;
    };
    // One byte past the bound is read, to tell a file of exactly kMaxFileSize
    // bytes from a longer one.
    bool past = false;
    while (!past) {
        const ssize_t n = ::read(f.fd, buf, std::min(sizeof buf, kMaxFileSize + 1 - total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = Read::Status::Unusable;
            out.reason = systemError("cannot read it");
            out.scores.clear();
            return out;
        }
        if (n == 0) break;
        const size_t take = std::min(static_cast<size_t>(n), kMaxFileSize - total);
        for (size_t i = 0; i < take; ++i) {
            if (buf[i] == '\n') {
                endLine();
            } else if (line.size() < kMaxLine + 1) {  // room for a CR of a full-length line
                line.push_back(buf[i]);
            } else {
                overlong = true;
            }
        }
        total += take;
        past = take < static_cast<size_t>(n);
    }
    if (past) {
        out.longer = true;
        ++out.damaged;  // what lies beyond the bound is not read, nor the line it cuts
        line.clear();
        overlong = false;
    }
    if (!line.empty() || overlong) endLine();
    return out;
}

// The file a path names once its symbolic links are followed (the path itself
// when it is none, or when a link points nowhere yet).
fs::path resolve(const fs::path& file) {
    fs::path p = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

// Whether two files hold the same bytes (both of `size` bytes).
bool sameBytes(const fs::path& a, const fs::path& b, off_t size) {
    Fd fa{::open(a.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)}, fb{::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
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

// Keeps the file whole at "<name>.damaged-<UTC time>" beside it, as a second
// name of the same file (never overwriting an older copy). A copy kept
// earlier of this very file, or of the same bytes, serves again, so there is
// one copy a content at most. The copy's name, or nothing with `error` set.
std::optional<fs::path> keepCopy(const fs::path& file, std::string& error) {
    struct stat self {};
    if (::stat(file.c_str(), &self) != 0) {
        error = systemError("cannot keep a copy of " + file.string());
        return std::nullopt;
    }
    // A copy of this very file kept earlier (at a start whose write-back
    // failed) serves again; so does one of the same bytes.
    std::optional<fs::path> kept, same;
    eachSibling(file, ".damaged-", [&](const fs::path& p, const struct stat& st) {
        if (kept || !S_ISREG(st.st_mode)) return;
        if (st.st_dev == self.st_dev && st.st_ino == self.st_ino)
            kept = p;
        else if (!same && st.st_size == self.st_size && sameBytes(p, file, st.st_size))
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
        if (errno != EEXIST) {
            error = systemError("cannot keep a copy of " + file.string());
            return std::nullopt;
        }
    }
    error = "cannot keep a copy of " + file.string() + ": too many copies";
    return std::nullopt;
}

// The file's text for these scores.
std::string render(const Scores& scores) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [board, score] : scores) text += board + " " + std::to_string(score) + "\n";
    return text;
}

size_t lineSize(const std::string& board, int64_t score) {
    char digits[24];
    return board.size() + 2 + static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, score).ptr - digits);
}

// Room left below kMaxFileSize once boards have had to be left out, so that
// the game's own boards can grow without another copy at every win.
constexpr size_t kRoom = 4096;

// The boards to leave out so that the file stays within kMaxFileSize: the
// last in order among those neither won now nor kept, until kRoom is free.
// None when the scores fit and none were cut off when the file was read.
std::vector<std::string> overflow(const Scores& scores, const Scores& wins, const std::vector<std::string>& keep,
                                  bool cut) {
    size_t size = std::strlen(kHeader) + 1;
    for (const auto& [board, score] : scores) size += lineSize(board, score);
    std::vector<std::string> out;
    if (size <= kMaxFileSize && !cut) return out;
    for (auto it = scores.rbegin(); it != scores.rend() && size > kMaxFileSize - kRoom; ++it) {
        if (wins.count(it->first) || std::find(keep.begin(), keep.end(), it->first) != keep.end()) continue;
        size -= lineSize(it->first, it->second);
        out.push_back(it->first);
    }
    return out;
}

// Writes the scores through a temporary file of a random name beside the
// target, flushed to the disk, then renamed over it. Refuses to replace
// anything that exists and is not a regular file.
bool write(const fs::path& file, const Scores& scores, std::string& error) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = file.string() + " is not a regular file";
        return false;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);

    const std::string text = render(scores);

    // A random name, so that no leftover of an earlier run can stand in the way.
    std::string tmp;
    Fd f;
    for (int tries = 0; tries < 16 && f.fd < 0; ++tries) {
        tmp = file.string() + ".tmp." + randomSuffix();
        f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (f.fd < 0 && errno != EEXIST) break;
    }
    if (f.fd < 0) {
        error = systemError("cannot create " + tmp);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = systemError(what);
        ::unlink(tmp.c_str());
        return false;
    };
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write " + tmp);
        done += static_cast<size_t>(n);
    }
    if (::fsync(f.fd) != 0) return fail("cannot flush " + tmp);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return fail("cannot close " + tmp);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot replace " + file.string());
    // The rename itself reaches the disk with the directory.
    Fd dir{::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

// Under the lock: reads the file, keeps a damaged one aside, adds the wins
// and writes the result when there is anything to write. Without the lock
// (another game holds it, or it cannot be made) it only reads.
Update change(const fs::path& file, const Scores& wins, bool atStart, const SaveOptions& options) {
    Update u;
    std::error_code ec;
    if (!wins.empty() && !file.parent_path().empty()) {
        // The first win makes the folder.
        if (!fs::create_directories(file.parent_path(), ec) && ec) {
            u.error = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
            return u;
        }
    } else if (!file.parent_path().empty() && !fs::is_directory(file.parent_path(), ec)) {
        return u;  // no folder, so no file and nothing to tidy
    }
    // The lock lies beside the name the games use; what is read and
    // replaced is the file a link there leads to.
    const Lock lock(file, options.wait);
    const fs::path target = resolve(file);
    u.read = read(target);
    if (u.read.status == Read::Status::Unusable) {
        u.error = "it cannot be used (" + u.read.reason + ")";
        return u;
    }
    if (atStart && lock.held()) u.removed = removeLeftovers(target);
    u.scores = u.read.scores;
    for (const auto& [board, won] : wins) {
        int64_t& score = u.scores[board];
        bool saturated = false;
        score = addScores(score, won, &saturated);
        if (saturated) u.saturated.push_back(board);
    }
    if (!lock.held()) {
        u.busy = lock.busy();
        u.error = lock.error();
        return u;
    }
    const std::vector<std::string> left = overflow(u.scores, wins, options.keep, u.read.longer);
    if (u.read.damaged > 0 || !left.empty()) {
        // What is not written back stays whole in the copy.
        u.aside = keepCopy(target, u.error);
        if (!u.aside) return u;
    }
    for (const std::string& board : left) u.scores.erase(board);
    u.left = left;
    if (wins.empty() && u.read.damaged == 0 && left.empty()) return u;
    u.written = write(target, u.scores, u.error);
    return u;
}

}  // namespace

int64_t addScores(int64_t a, int64_t b, bool* saturated) {
    int64_t sum = 0;
    const bool over = __builtin_add_overflow(a, b, &sum);
    if (saturated) *saturated = over;
    return !over ? sum : b < 0 ? INT64_MIN : INT64_MAX;
}

Update load(const fs::path& file) { return change(file, {}, true, {}); }

Update save(const fs::path& file, const Scores& wins, const SaveOptions& options) {
    return change(file, wins, false, options);
}

}  // namespace orb::scorefile
