#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <enet/enet.h>

namespace orb::test {

// A bare ENet client that says whatever a test tells it: the other device as
// an attacker would play it.
class TestPeer {
public:
    using Bytes = std::vector<uint8_t>;

    // Connects to a host on loopback.
    explicit TestPeer(uint16_t port) {
        if (enet_initialize() != 0) throw std::runtime_error("no ENet");
        host_ = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress at{};
        enet_address_set_host_ip(&at, "127.0.0.1");
        at.port = port;
        peer_ = host_ ? enet_host_connect(host_, &at, 1, 0) : nullptr;
        if (!peer_) throw std::runtime_error("cannot connect");
    }
    // Listens on a port the system chooses, as a host for one client.
    TestPeer() {
        if (enet_initialize() != 0) throw std::runtime_error("no ENet");
        ENetAddress at{};
        at.host = ENET_HOST_ANY;
        at.port = 0;
        host_ = enet_host_create(&at, 1, 1, 0, 0);
        if (!host_) throw std::runtime_error("cannot listen");
        listening_ = true;
    }
    uint16_t port() const { return host_->address.port; }
    ~TestPeer() {
        if (peer_ && connected) enet_peer_disconnect_now(peer_, 0);
        if (host_) enet_host_destroy(host_);
        enet_deinitialize();
    }
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    void service() {
        ENetEvent ev;
        while (host_ && enet_host_service(host_, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                connected = true;
                if (listening_) peer_ = ev.peer;
            }
            if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
                disconnected = true;
                connected = false;
                reason = ev.data;
            }
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                received.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                enet_packet_destroy(ev.packet);
            }
        }
    }

    void send(const Bytes& bytes) {
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer_, 0, p);
        enet_host_flush(host_);
    }

    // The first message received of this type, if any.
    const Bytes* first(uint16_t type) const {
        for (const Bytes& b : received)
            if (b.size() >= 4 && (b[2] | (b[3] << 8)) == type) return &b;
        return nullptr;
    }

    bool connected = false, disconnected = false;
    uint32_t reason = 0;
    std::vector<Bytes> received;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool listening_ = false;
};

// Runs `step` until `done` holds; false after `seconds` of real time.
inline bool pumpUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds = 60.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace orb::test
