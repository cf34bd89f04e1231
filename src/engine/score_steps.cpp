// The steps the score file and its journal share.
#include "engine/score_steps.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <sys/random.h>

#include "engine/numbers.h"

namespace orb::scorefile {

namespace steps {

// A bare file name has an empty parent path, which cannot be opened or listed, so it becomes the
// current folder: "scores" gives ".".
std::string folderOf(const fs::path& file) {
    return file.parent_path().empty() ? std::string(".") : file.parent_path().string();
}

bool makeFolder(const fs::path& folder, std::string& error, int& code) {
    std::error_code ec;
    // create_directories also returns false when the folder is already there, so only `ec` tells a
    // failure from nothing to do.
    if (folder.empty() || fs::create_directories(folder, ec) || !ec) return true;
    error = "cannot create the folder " + folder.string() + ": " + ec.message();
    code = ec.value();
    return false;
}

bool notRegular(const fs::path& file) {
    struct stat st {};
    // stat follows links, so a link to a regular file passes. A name with nothing behind it gives
    // false too, which lets a first file be made.
    return ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string randomSuffix() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No entropy at hand: time, pid and a counter; O_EXCL settles the rest.
        static uint64_t counter = 0;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // The counter keeps two calls within one clock reading apart.
        bits = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
               (static_cast<uint64_t>(::getpid()) << 48) ^ ++counter * 0x9E3779B97F4A7C15ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

namespace {

bool boardName(std::string_view name) {
    if (name.empty() || name.size() > kMaxBoardName) return false;
    for (char ch : name)
        if (ch <= ' ' || ch >= 127) return false;
    return true;
}

}  // namespace

bool hexId(std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char ch) {
               return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
           });
}

std::optional<std::string_view> journalOf(std::string_view board) {
    const std::string_view prefix = kJournalLine;
    // The prefix is compared first because the second substr would throw on a board shorter than
    // it.
    if (board.substr(0, prefix.size()) != prefix || !hexId(board.substr(prefix.size()))) return std::nullopt;
    return board.substr(prefix.size());
}

// The board in the result is a view into `line`, so the caller's text must outlive it. A journal
// line parses as an ordinary board; callers tell it apart with journalOf.
std::optional<Line> parseLine(std::string_view line, bool first, std::string_view title) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first && line == title) return Line{true, {}, 0};
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, space);
    auto score = parseWhole(line.substr(space + 1), 0, INT64_MAX);
    if (!boardName(name) || !score) return std::nullopt;
    return Line{false, name, *score};
}

// Expects digits that passed hexId: 16 of them fill the 64 bits exactly, so different ids never
// share a number. "1f" gives 1 * 16 + 15 = 31.
uint64_t idNumber(std::string_view hex) {
    uint64_t n = 0;
    for (char ch : hex) n = n * 16 + static_cast<uint64_t>(ch <= '9' ? ch - '0' : ch - 'a' + 10);
    return n;
}

fs::path resolve(const fs::path& file) {
    fs::path p = file;
    // The bound ends a loop of links; the path reached by then is returned.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p;
        // A relative target counts from the link's own folder: /a/s leading to ../b/s becomes
        // /a/../b/s.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

bool writeAll(int fd, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and the caller builds its message from errno.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& file) {
    Fd dir{::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

void addWins(Scores& to, const Scores& wins, std::vector<std::string>* saturated) {
    for (const auto& [board, won] : wins) {
        // A board not yet in `to` starts from zero here.
        int64_t& score = to[board];
        bool top = false;
        score = addScores(score, won, &top);
        if (top && saturated && std::find(saturated->begin(), saturated->end(), board) == saturated->end())
            saturated->push_back(board);
    }
}

std::optional<uint64_t> deviceOf(const fs::path& folder, bool& there) {
    there = true;
    for (fs::path p = folder.empty() ? fs::path(".") : folder;; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return static_cast<uint64_t>(st.st_dev);
        there = false;
        // Only a missing folder sends the search upwards; another error, the root or the end of a
        // relative path leaves the device unknown.
        if (errno != ENOENT || p == p.parent_path() || p.parent_path().empty()) return std::nullopt;
    }
}

bool inPlace(const fs::path& target, const Place& was, Failure& fail) {
    if (!was.folder) return true;
    const fs::path folder = folderOf(target);
    bool there = false;
    const std::optional<uint64_t> now = deviceOf(folder, there);
    std::string why;
    // With a drive of device 8 unmounted, the nearest folder left may be on device 2: the numbers
    // differ and `there` is false. An unknown device differs from a known one as well.
    if (now != was.folder)
        why = there ? "it now lies on another device than when the scores were read" : "it is gone with its device";
    else if (there && was.file && *was.file != *now && !fs::exists(fs::symlink_status(target)))
        why = "the score file is gone with its device";
    if (why.empty()) return true;
    fail.text = "the score folder " + folder.string() + " is out of reach (" + why + ")";
    fail.code = ENODEV;
    return false;
}

}  // namespace steps

}  // namespace orb::scorefile
