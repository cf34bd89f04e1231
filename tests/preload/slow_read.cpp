// Loaded before the C library (LD_PRELOAD), stands in for a very slow disk
// under the score file: every read() of a file named "scores" first waits
// 100 ms: about 160 KiB a second through the game's 16 KiB reads, so that
// the read of a file of a few MiB lasts many seconds. The first such read
// says so on standard error, so that a test knows it took effect, and so
// does each read from the file's start (`slow_read: a read of the score file
// begins`), so that a test knows when a save has begun reading it.
#include <atomic>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using Read = ssize_t (*)(int, void*, size_t);

bool scoreFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const char* name = std::strrchr(path, '/');
    return name && std::strcmp(name, "/scores") == 0;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buf, size_t count) {
    static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    static std::atomic<bool> said{false};
    if (scoreFile(fd)) {
        if (!said.exchange(true)) std::fputs("slow_read: the score file reads slowly\n", stderr);
        if (::lseek(fd, 0, SEEK_CUR) == 0) std::fputs("slow_read: a read of the score file begins\n", stderr);
        const timespec wait{0, 100'000'000};
        nanosleep(&wait, nullptr);
    }
    return real(fd, buf, count);
}
