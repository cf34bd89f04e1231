// Loaded before the C library (LD_PRELOAD), tells on standard error, at each
// fork() of the process, how many threads it has at that moment: a line
// `fork_threads: N`. A child forked from a process with other threads holds
// only the calling one, and any lock another thread held at the fork stays
// held in it for ever.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The process's threads, from /proc/self/stat; -1 where it cannot be read.
// Reads into a buffer of its own: nothing here takes a lock.
int threads() {
    const int fd = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char stat[1024];
    const ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0) return -1;
    stat[n] = '\0';
    // The fields after the name in parentheses (which may hold spaces):
    // state is the 3rd field, the thread count the 20th.
    const char* at = std::strrchr(stat, ')');
    for (int field = 2; at && field < 20; ++field) at = std::strchr(at + 1, ' ');
    return at ? std::atoi(at + 1) : -1;
}

}  // namespace

extern "C" pid_t fork() {
    char line[48];
    const int length = std::snprintf(line, sizeof line, "fork_threads: %d\n", threads());
    if (length > 0) (void)!::write(2, line, static_cast<size_t>(length));
    using Fork = pid_t (*)();
    static const Fork real = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
    return real();
}
