// Online games under hostile and poor traffic, on loopback: floods of
// datagrams, handshakes that never finish, a slow line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "online/games.h"
#include "support/lobby.h"
#include "support/pair.h"
#include "support/peer.h"
#include "support/ports.h"
#include "support/udp.h"

namespace orb {
namespace {

using test::Pair;
using Clock = std::chrono::steady_clock;

// The k-th move of the scripted game (from 0), played on the mover's device
// once the move before has reached both; true once it has reached both.
bool play(Pair& pair, size_t k, const Profile& p) {
    const test::ScriptedMove m = test::wholeGame(p).at(k);
    Engine& mover = pair.side(m.side);
    Controller& c = Pair::controller(mover);
    if (!pair.until([&] { return c.position.thisturn() == m.side && c.exchange.MoonTurn == c.exchange.WorldTurn; }))
        return false;
    pair.tap(mover, m.piece);
    pair.tap(mover, m.cell);
    const int moves = static_cast<int>(k) + 1;
    return pair.until([&] { return pair.h().exchange.MoonTurn == moves && pair.c().exchange.MoonTurn == moves; });
}

size_t linesWith(Engine& e, std::string_view text) {
    const auto& lines = e.log().lines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Log::Line& l) { return l.text.find(text) != std::string::npos; }));
}

std::string logOf(Engine& e) {
    std::string all;
    for (const auto& l : e.log().lines()) all += l.text + "\n";
    return all;
}

// Datagrams too large for ENet's buffer each make its service call fail;
// the host reads past them all, every frame, so the other device's packets
// are never left behind them in the socket's queue.
TEST(PoorTraffic, AFloodOfOversizedDatagramsMidGameDropsNeitherDevice) {
    const Profile& p = profiles::infinityOnline;
    Pair pair(p, 2);
    ASSERT_TRUE(play(pair, 0, p));
    {
        // 300 datagrams a second of 5,000 bytes for 15 s at the host's port,
        // while both devices run at a window's 60 frames a second.
        test::Flood flood(pair.host().net().port(), 5000, 300, 300 * 15);
        const auto end = Clock::now() + std::chrono::seconds(120);
        auto tick = Clock::now();
        while (!flood.done() && Clock::now() < end) {
            pair.frame();
            tick += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(tick);
        }
        ASSERT_TRUE(flood.done());
    }
    for (Engine* e : {&pair.host(), &pair.client()}) {
        EXPECT_TRUE(e->net().live()) << logOf(*e);
        EXPECT_EQ(linesWith(*e, "connection to the other device is lost"), 0u) << logOf(*e);
    }
    ASSERT_TRUE(play(pair, 1, p)) << "host:\n" << logOf(pair.host()) << "client:\n" << logOf(pair.client());
    // Counted and logged once in a while, not once a datagram.
    const size_t reports = linesWith(pair.host(), "datagrams too large or broken to read");
    EXPECT_GE(reports, 1u);
    EXPECT_LE(reports, 3u) << logOf(pair.host());
}

// The connection ids of the ENet VERIFY_CONNECT answers a bare socket has received.
std::set<uint32_t> verified(const test::UdpSocket& s, std::set<uint32_t> so_far) {
    std::vector<uint8_t> bytes;
    sockaddr_in from{};
    while (s.receive(bytes, from)) {
        if (bytes.size() < 2) continue;
        const uint16_t peer = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
        const size_t header = peer & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof(ENetProtocolHeader) : 2;
        if (bytes.size() < header + sizeof(ENetProtocolVerifyConnect)) continue;
        ENetProtocolVerifyConnect v;
        std::memcpy(&v, bytes.data() + header, sizeof v);
        if ((v.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_VERIFY_CONNECT)
            so_far.insert(ntohl(v.connectID));
    }
    return so_far;
}

using Device = test::LobbyDevice;
using test::pumpAll;

// Four handshakes from one socket that never go past ENet's CONNECT take
// no player's place: a real player joins at once, and the four are dropped
// a few seconds later, in one line of the log.
TEST(PoorTraffic, HandshakesThatNeverFinishKeepNoPlayerOut) {
    Device host("Lobby");
    host.lobby().host(test::freePort());
    const uint16_t port = host.engine.net().port();
    ASSERT_TRUE(host.engine.net().live());
    test::UdpSocket bare;
    for (uint32_t id = 1; id <= 4; ++id) bare.sendTo(port, test::enetConnect(0x5EED0000 + id));
    // The host has answered all four: their handshakes stand open.
    std::set<uint32_t> answered;
    ASSERT_TRUE(pumpAll({&host}, [&] { return (answered = verified(bare, answered)).size() == 4; }, 60.0));

    Device player("Lobby");
    player.lobby().join("127.0.0.1", std::to_string(port));
    EXPECT_TRUE(pumpAll({&host, &player}, [&] { return Pair::ready(host.engine) && Pair::ready(player.engine); }, 10.0))
        << "host:\n" << logOf(host.engine) << "player:\n" << logOf(player.engine);
    EXPECT_TRUE(pumpAll({&host, &player}, [&] {
        return host.engine.log().contains("network: dropped 4 connections that did not finish their handshake");
    }, 60.0)) << logOf(host.engine);
    EXPECT_TRUE(Pair::game(player.engine));
    EXPECT_TRUE(Pair::game(host.engine));
}

// A connection that finishes ENet's handshake and says nothing is only
// pending: a real player who says hello meanwhile takes the game, and the
// silent one is told the game is full.
TEST(PoorTraffic, AConnectionThatSaysNothingKeepsNoPlayerOut) {
    Device host("Lobby");
    host.lobby().host(test::freePort());
    ASSERT_TRUE(host.engine.net().live());
    test::TestPeer silent(host.engine.net().port());
    ASSERT_TRUE(test::pumpUntil([&] {
        host.frame();
        silent.service();
    }, [&] { return silent.connected; }));
    Device player("Lobby");
    player.lobby().join("127.0.0.1", std::to_string(host.engine.net().port()));
    auto step = [&] {
        host.frame();
        player.frame();
        silent.service();
    };
    EXPECT_TRUE(test::pumpUntil(step, [&] { return Pair::ready(host.engine) && Pair::ready(player.engine); }, 10.0))
        << "host:\n" << logOf(host.engine) << "player:\n" << logOf(player.engine);
    ASSERT_TRUE(test::pumpUntil(step, [&] { return silent.disconnected; }));
    EXPECT_EQ(silent.reason, 1u);  // the game is full
    EXPECT_TRUE(Pair::game(player.engine));
}

// Every datagram 300 ms late each way, while the pair runs its frames as
// fast as it can: the connect and hello deadlines run in real time, not in
// the frames' game time, so the joiner does not give up on the handshake.
TEST(PoorTraffic, AJoinerBehindASlowLineMeetsTheHost) {
    for (const Profile* p : {&profiles::gamestart, &profiles::infinityOnline}) {
        SCOPED_TRACE(p->name);
        std::unique_ptr<test::DelayRelay> relay;
        Pair pair(*p, 1, 2, [&](uint16_t hostPort) {
            relay = std::make_unique<test::DelayRelay>(hostPort, std::chrono::milliseconds(300));
            return relay->port();
        });
        EXPECT_EQ(pair.h().whoami, 3 - pair.c().whoami);
        ASSERT_TRUE(play(pair, 0, *p));
    }
}

}  // namespace
}  // namespace orb
