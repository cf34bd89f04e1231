#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/udp.h"

namespace orb::test {

// A UDP port the system chose, held open by the test, that answers nothing.
class SilentPort {
public:
    std::string port() const { return std::to_string(socket_.port()); }

private:
    UdpSocket socket_;
};

// A port for a game to listen on, its own while this test process lives,
// whatever else runs on the machine (other tests, other runs of the suite):
// it lies below the range the system hands out to sockets that bind no port
// of their own (every joining device's), so no such socket takes it before
// the game binds it, and a lock file in the shared temporary folder, held
// until the process ends, keeps every other run of the suite off it.
inline std::string freePort() {
    unsigned low = 32768;  // the system's first handed-out port, as set or by default
    if (FILE* f = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
        if (std::fscanf(f, "%u", &low) != 1) low = 32768;
        std::fclose(f);
    }
    const unsigned first = 10000, count = low > first + 1000 ? low - first : 20000;
    std::random_device seed;
    for (unsigned tries = 0, start = seed(); tries < count; ++tries) {
        const unsigned port = first + (start + tries) % count;
        const std::string lock = "/tmp/orbchess-test-port-" + std::to_string(port) + ".lock";
        const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            continue;
        }
        // Free for UDP now (no other program holds it)?
        const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(static_cast<uint16_t>(port));
        const bool free = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (probe >= 0) close(probe);
        if (!free) {
            close(fd);
            continue;
        }
        return std::to_string(port);  // the lock stays held: its descriptor closes with the process
    }
    return SilentPort().port();
}

}  // namespace orb::test
