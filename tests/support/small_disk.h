#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace orb::test {

// A small disk of its own, mounted for this test in a mount namespace of its
// own (as root, as in CI), so nothing outside sees it.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& at, const char* options = "size=64k") : at_(at) {
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    const std::string& why() const { return why_; }
    // Takes every block left; false when the disk did not fill.
    bool fill() {
        Fd f{::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600)};
        const std::string block(4096, 'f');
        for (int i = 0; i < 1000; ++i)
            if (::write(f.fd, block.data(), block.size()) < 0) return errno == ENOSPC;
        return false;
    }
    // Takes every inode left; false when they did not run out.
    bool fillInodes() {
        for (int i = 0; i < 10000; ++i) {
            Fd f{::open((at_ / ("inode-" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600)};
            if (f.fd < 0) return errno == ENOSPC;
        }
        return false;
    }
    void makeRoom() {
        std::filesystem::remove(at_ / "filler");
        for (const auto& e : std::filesystem::directory_iterator(at_))
            if (e.path().filename().string().rfind("inode-", 0) == 0) std::filesystem::remove(e.path());
    }
    // The disk from now on may only be read.
    bool makeReadOnly() { return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    };
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace orb::test
