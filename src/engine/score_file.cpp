#include "engine/score_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string_view>

#include <fcntl.h>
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
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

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

}  // namespace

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
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = Read::Status::Unusable;
            out.reason = systemError("cannot read it");
            out.scores.clear();
            return out;
        }
        if (n == 0) break;
        for (ssize_t i = 0; i < n && total < kMaxFileSize; ++i, ++total) {
            if (buf[i] == '\n') {
                endLine();
            } else if (line.size() < kMaxLine + 1) {  // room for a CR of a full-length line
                line.push_back(buf[i]);
            } else {
                overlong = true;
            }
        }
        if (total >= kMaxFileSize) {
            ++out.damaged;  // what lies beyond the bound is not read
            line.clear();
            overlong = false;
            break;
        }
    }
    if (!line.empty() || overlong) endLine();
    return out;
}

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

std::optional<fs::path> setAside(const fs::path& file, std::string& error) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 0; n < 100; ++n) {
        fs::path aside = n == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(n));
        // link() then unlink() never overwrites an existing copy.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                error = systemError("cannot move " + file.string() + " aside");
                ::unlink(aside.c_str());
                return std::nullopt;
            }
            return aside;
        }
        if (errno != EEXIST) {
            error = systemError("cannot move " + file.string() + " aside");
            return std::nullopt;
        }
    }
    error = "cannot move " + file.string() + " aside: too many copies";
    return std::nullopt;
}

bool write(const fs::path& file, const Scores& scores, std::string& error) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = file.string() + " is not a regular file";
        return false;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);

    std::string text = std::string(kHeader) + "\n";
    for (const auto& [board, score] : scores) text += board + " " + std::to_string(score) + "\n";

    const std::string tmp = file.string() + ".tmp." + std::to_string(::getpid());
    Fd f{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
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
    Fd dir{::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

}  // namespace orb::scorefile
