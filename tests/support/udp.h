#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orb::test {

// A UDP socket on loopback, bound to a port the system chooses.
class UdpSocket {
public:
    UdpSocket() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a = loopback(0);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("no socket");
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~UdpSocket() { close(fd_); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    static sockaddr_in loopback(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    uint16_t port() const { return port_; }
    int fd() const { return fd_; }
    void sendTo(const sockaddr_in& to, const std::vector<uint8_t>& bytes) const {
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    void sendTo(uint16_t port, const std::vector<uint8_t>& bytes) const { sendTo(loopback(port), bytes); }
    // Datagrams waiting now, each read whole; false when none.
    bool receive(std::vector<uint8_t>& bytes, sockaddr_in& from) const {
        bytes.resize(65536);
        socklen_t n = sizeof from;
        const ssize_t got =
            recvfrom(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &n);
        if (got < 0) return false;
        bytes.resize(static_cast<size_t>(got));
        return true;
    }

private:
    int fd_;
    uint16_t port_ = 0;
};

// A thread that sends `count` datagrams of `size` bytes to a loopback port,
// `perSecond` of them a second, then stops.
class Flood {
public:
    Flood(uint16_t port, size_t size, int perSecond, int count)
        : thread_([this, port, size, perSecond, count] {
              const std::vector<uint8_t> bytes(size, 0xA5);
              const auto start = std::chrono::steady_clock::now();
              for (int i = 0; i < count && !stop_; ++i) {
                  std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * i / perSecond));
                  socket_.sendTo(port, bytes);
                  sent_ = i + 1;
              }
              done_ = true;
          }) {}
    ~Flood() {
        stop_ = true;
        thread_.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    bool done() const { return done_; }
    int sent() const { return sent_; }

private:
    UdpSocket socket_;
    std::atomic<bool> stop_{false}, done_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;  // last: it starts once the rest is made
};

// A relay on loopback between one client and a host's port that delays
// every datagram by `delay` each way, as a long line would.
class DelayRelay {
public:
    DelayRelay(uint16_t hostPort, std::chrono::milliseconds delay)
        : host_(UdpSocket::loopback(hostPort)), delay_(delay), thread_([this] { run(); }) {}
    ~DelayRelay() {
        stop_ = true;
        thread_.join();
    }
    DelayRelay(const DelayRelay&) = delete;
    DelayRelay& operator=(const DelayRelay&) = delete;
    // The port the client joins.
    uint16_t port() const { return front_.port(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Held {
        Clock::time_point due;
        bool toHost;
        std::vector<uint8_t> bytes;
    };
    static constexpr size_t kMaxHeld = 4096;  // datagrams in flight at most; more are lost, as on a full line

    void run() {
        std::deque<Held> held;
        sockaddr_in client{};
        bool known = false;
        while (!stop_) {
            pollfd p[2] = {{front_.fd(), POLLIN, 0}, {back_.fd(), POLLIN, 0}};
            poll(p, 2, 1);
            std::vector<uint8_t> bytes;
            sockaddr_in from{};
            while (front_.receive(bytes, from)) {
                client = from;
                known = true;
                if (held.size() < kMaxHeld) held.push_back({Clock::now() + delay_, true, bytes});
            }
            while (back_.receive(bytes, from))
                if (held.size() < kMaxHeld) held.push_back({Clock::now() + delay_, false, bytes});
            // Every datagram is held alike, so they leave in the order they came.
            while (!held.empty() && held.front().due <= Clock::now()) {
                const Held& h = held.front();
                if (h.toHost)
                    back_.sendTo(host_, h.bytes);
                else if (known)
                    front_.sendTo(client, h.bytes);
                held.pop_front();
            }
        }
    }

    UdpSocket front_, back_;  // toward the client, toward the host
    sockaddr_in host_;
    std::chrono::milliseconds delay_;
    std::atomic<bool> stop_{false};
    std::thread thread_;  // last: it starts once the rest is made
};

// An ENet CONNECT command as a client's first datagram carries it, with its
// own connection id: a handshake that a bare socket starts and never goes on with.
inline std::vector<uint8_t> enetConnect(uint32_t connectId) {
    ENetProtocolHeader header{};
    // No peer yet, and the time sent follows.
    header.peerID = htons(static_cast<uint16_t>(int{ENET_PROTOCOL_MAXIMUM_PEER_ID} | int{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME}));
    header.sentTime = htons(1);
    ENetProtocolConnect c{};
    c.header.command = static_cast<uint8_t>(int{ENET_PROTOCOL_COMMAND_CONNECT} | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE});
    c.header.channelID = 0xFF;
    c.header.reliableSequenceNumber = htons(1);
    c.outgoingPeerID = htons(static_cast<uint16_t>(connectId & 0x7FF));
    c.incomingSessionID = 0xFF;
    c.outgoingSessionID = 0xFF;
    c.mtu = htonl(1400);
    c.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    c.channelCount = htonl(1);
    c.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
    c.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    c.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    c.connectID = htonl(connectId);
    std::vector<uint8_t> bytes(sizeof header + sizeof c);
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, &c, sizeof c);
    return bytes;
}

}  // namespace orb::test
