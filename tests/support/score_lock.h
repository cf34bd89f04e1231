#pragma once

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orb::test {

// Another process holding the score file's lock ("<file>.lock") until it is
// released or this process goes (its end of the pipe closes); a bound of ten
// minutes only keeps a holder from outliving a test that hangs.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file) {
        int up[2], down[2];
        if (::pipe2(up, O_CLOEXEC) != 0 || ::pipe2(down, O_CLOEXEC) != 0) return;
        const std::string lock = file.string() + ".lock";
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(3);
            if (::write(up[1], "!", 1) != 1) _exit(4);
            pollfd p{down[0], POLLIN, 0};
            char c;
            _exit(::poll(&p, 1, 600000) == 1 && ::read(down[0], &c, 1) == 1 ? 0 : 5);
        }
        ::close(up[1]);
        ::close(down[0]);
        down_ = down[1];
        char c;
        held_ = pid_ > 0 && ::read(up[0], &c, 1) == 1;
        ::close(up[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    // 0 when it held the lock until now.
    int release() {
        if (pid_ <= 0) return -1;
        if (::write(down_, "!", 1) != 1) return -1;
        ::close(down_);
        int st = 0;
        const bool reaped = ::waitpid(pid_, &st, 0) == pid_;
        pid_ = -1;
        return reaped && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }

private:
    pid_t pid_ = -1;
    int down_ = -1;
    bool held_ = false;
};

}  // namespace orb::test
