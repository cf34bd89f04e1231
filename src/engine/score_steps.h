#pragma once

// The steps the score file and its journal share: descriptors, failures,
// the folder's names, the line format and the whole-file publication.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/score_data.h"

namespace orb::scorefile::steps {

namespace fs = std::filesystem;

// Why something failed, and the errno of it.
struct Failure {
    std::string text;
    int code = 0;
    // From errno, as the failed call left it.
    void system(const std::string& what) {
        code = errno;
        text = what + ": " + std::strerror(code);
    }
};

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

std::string folderOf(const fs::path& file);
// Makes the folder and those above it; where it cannot, says why.
bool makeFolder(const fs::path& folder, std::string& error, int& code);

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

// The file a path names once its symbolic links are followed (the path itself
// when it is none, or when a link points nowhere yet).
fs::path resolve(const fs::path& file);

// Whether something other than a regular file stands at `file` (a device, a
// FIFO, a folder, a socket): nothing is ever made beside such a thing.
bool notRegular(const fs::path& file);

// The device of `folder`, or where it is gone, of the nearest folder above
// it that is there (`there` false then).
std::optional<uint64_t> deviceOf(const fs::path& folder, bool& there);
// Whether the folder of `target` is where the file was found before: on the
// same device, or, gone, above it on that device (removed by hand, so made
// anew); and a file found on a device of its own still there. A drive gone
// from under a mount point leaves the folder out of reach (`fail` says so),
// and nothing is to be made there.
bool inPlace(const fs::path& target, const Place& was, Failure& fail);

// 16 lowercase hex digits.
bool hexId(std::string_view id);
// A journal file's hex digits as a number, for sets of them.
uint64_t idNumber(std::string_view hex);
// The journal file's hex digits when `board` is the score file's line for one.
std::optional<std::string_view> journalOf(std::string_view board);

using Known = std::unordered_set<uint64_t>;        // journal files beside the file, by idNumber
using Names = std::set<std::string, std::less<>>;  // boards

// One line, without its line end: true with `header` for the header (first
// line only, of `title`), true with `board` and `score` for a board's line.
// False for anything else.
struct Line {
    bool header = false;
    std::string_view board;
    int64_t score = 0;
};
std::optional<Line> parseLine(std::string_view line, bool first, std::string_view title);

// Adds `wins` to `to` board by board; a board whose score stopped at the top
// of its range is named in `*saturated`, when given.
void addWins(Scores& to, const Scores& wins, std::vector<std::string>* saturated);

// Writes all of `size` bytes; false with errno set when it cannot.
bool writeAll(int fd, const char* data, size_t size);
void syncFolder(const fs::path& file);
// 16 random hex digits for a temporary file's name.
std::string randomSuffix();

// Gives `to` what `fill` writes, whole: through a temporary file of a random
// name beside `file` ("<name>.tmp.<hex>"), flushed to the disk, then renamed
// (over `to`, when it exists), the rename itself flushed with the folder.
// `fill` returns false with errno set when it cannot write. `hex`, when
// given, receives the temporary file's random digits.
template <class Fill>
bool publish(const fs::path& file, const fs::path& to, Fill fill, Failure& fail, std::string* hex = nullptr) {
    // A random name, so that no leftover of an earlier run can stand in the way.
    std::string tmp, digits;
    Fd f;
    for (int tries = 0; tries < 16 && f.fd < 0; ++tries) {
        digits = randomSuffix();
        tmp = file.string() + ".tmp." + digits;
        f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (f.fd < 0 && errno != EEXIST) break;
    }
    if (f.fd < 0) {
        fail.system("cannot create " + tmp);
        return false;
    }
    auto failed = [&](const std::string& what) {
        fail.system(what);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!fill(f.fd)) return failed("cannot write " + tmp);
    if (::fsync(f.fd) != 0) return failed("cannot flush " + tmp);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return failed("cannot close " + tmp);
    const fs::path dest = hex ? fs::path(to.string() + digits) : to;
    if (::rename(tmp.c_str(), dest.c_str()) != 0) return failed("cannot replace " + dest.string());
    syncFolder(file);
    if (hex) *hex = digits;
    return true;
}

}  // namespace orb::scorefile::steps
