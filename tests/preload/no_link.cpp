// Loaded before the C library (LD_PRELOAD), stands in for a file system
// without hard links (vfat, exFAT, some network shares): link() and linkat()
// are refused with EPERM, as they refuse them. The first refusal says so on
// standard error, so that a test knows it took effect.
#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

int refuse() {
    static bool said = false;
    if (!said) std::fputs("no_link: link() refused\n", stderr);
    said = true;
    errno = EPERM;
    return -1;
}

}  // namespace

extern "C" int link(const char*, const char*) { return refuse(); }
extern "C" int linkat(int, const char*, int, const char*, int) { return refuse(); }
