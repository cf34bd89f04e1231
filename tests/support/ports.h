#pragma once

#include <cstdint>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orb::test {

// A UDP port the system chose, held open by the test, that answers nothing.
class SilentPort {
public:
    SilentPort() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { close(fd_); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    std::string port() const { return std::to_string(port_); }

private:
    int fd_;
    uint16_t port_ = 0;
};

// A port the system just handed out and nobody holds now, so that tests
// running side by side each listen on their own.
inline std::string freePort() { return SilentPort().port(); }

}  // namespace orb::test
