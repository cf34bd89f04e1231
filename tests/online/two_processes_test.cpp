// Two headless games in two processes, one hosting and one joining on
// loopback, each driven by its script and kept in step by `until`. Each reads
// its script as the test writes it, so that neither leaves (which ends the
// game on the other) before the other has printed what the test needs.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "online/games.h"
#include "online/lobby.h"
#include "support/ports.h"
#include "support/process.h"
#include "support/udp.h"

namespace orb {
namespace {

using test::Process;

constexpr double kDeadline = 300.0;  // seconds for a whole run, sanitizers included

// A headless device reading its script from the test, which has written
// `script` so far; its own seed, or the game's when none is given.
struct Device : Process {
    Device(const std::string& seed, const std::string& script)
        : Process(seed.empty() ? std::vector<std::string>{"--headless"}
                               : std::vector<std::string>{"--headless", "--seed", seed},
                  {}, Input::Piped) {
        say(script);
    }
};

// Keeps both devices going until each has printed `last`, a line its script
// ends with (whose reply starts with the name asked), then both leave.
void untilBothPrinted(Process& a, Process& b, const std::string& name) {
    for (Process* d : {&a, &b}) d->setQuestion("label " + name, name);
    EXPECT_TRUE(test::keepGoingUntil({&a, &b}, [&] {
        return a.output.find("\n" + name + " ") != std::string::npos && b.output.find("\n" + name + " ") != std::string::npos;
    }, kDeadline)) << "awaited the line " << name << " on both devices\nfirst:\n" << a.output << "\nsecond:\n" << b.output;
}

// The opening lines of each device: the lobby of the rule set, then host or join.
std::string opening(const Profile& p, bool host, const std::string& port) {
    return "scene " + std::string(online::lobbySceneOf(p)) + "\n" +
           (host ? "host " + port : "join 127.0.0.1 " + port) + "\nuntil teamset 1 60\n";
}

// The moves of one device, which plays `side`: on its own turn it waits
// until the move before has been applied and the turn is its own, then
// moves; the other device waits for the move to arrive. After every move
// each prints its board.
std::string movesScript(const std::vector<test::ScriptedMove>& moves, size_t count, int side) {
    std::ostringstream s;
    for (size_t k = 0; k < count; ++k) {
        const auto& m = moves[k];
        if (m.side == side)
            s << "until MoonTurn " << k << " 60\nuntil WorldTurn " << k << " 60\nuntil thisturn " << m.side << " 60\n"
              << "tap " << m.piece << "\ntap " << m.cell << "\n";
        s << "until MoonTurn " << k + 1 << " 60\nuntil WorldTurn " << k + 1 << " 60\nget MoonTurn\nstate\ncensus\n"
          << "get highLightMarker2\nget highLightMarker3\nget highLightMarker4\nget highLightMarker5\n";
    }
    return s.str();
}

// One device's printed boards, by move: the state and census lines, and the markers.
struct Board {
    std::vector<std::string> lines;
    std::map<int, std::string> markers;  // 2 to 5
};
std::map<int, Board> boards(const std::string& output) {
    std::map<int, Board> out;
    int move = -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("MoonTurn ", 0) == 0) {
            move = std::stoi(line.substr(9));
        } else if (line.rfind("highLightMarker", 0) == 0 && move >= 0) {
            out[move].markers[line[15] - '0'] = line.substr(17);
        } else if (move >= 0 && line.rfind("get ", 0) != 0 && line.find(' ') != std::string::npos &&
                   line.rfind("whitealive", 0) != 0 && line.rfind("blackalive", 0) != 0 && line.rfind("WIN", 0) != 0 &&
                   line.rfind("LOSE", 0) != 0 && line.rfind("whoami", 0) != 0) {
            out[move].lines.push_back(line);
        }
    }
    return out;
}

std::string field(const std::string& output, const std::string& name) {
    const auto at = ("\n" + output).find("\n" + name + " ");
    if (at == std::string::npos) return "";
    const auto from = at + name.size() + 1;
    return output.substr(from, output.find('\n', from) - from);
}

class TwoProcesses : public ::testing::TestWithParam<const Profile*> {};

TEST_P(TwoProcesses, PlayAWholeGameWithBothBoardsEqualAfterEveryMove) {
    const Profile& p = *GetParam();
    const std::string port = test::freePort();
    const auto moves = test::wholeGame(p);
    // The seed decides the draw: in Classic the host plays black, in Infinity white.
    const int hostSide = p.classic() ? 2 : 1;
    auto script = [&](bool host) {
        return opening(p, host, port) + movesScript(moves, moves.size(), host ? hostSide : 3 - hostSide) +
               "get whoami\nget whitealive\nget blackalive\nwait 4\nlabel WIN\nlabel LOSE\n";
    };
    Device host(p.classic() ? "1" : "2", script(true));
    Device client("5", script(false));
    untilBothPrinted(host, client, "LOSE");
    const int hostStatus = host.finish(kDeadline), clientStatus = client.finish(kDeadline);
    ASSERT_EQ(hostStatus, 0) << host.output;
    ASSERT_EQ(clientStatus, 0) << client.output;

    const auto a = boards(host.output), b = boards(client.output);
    ASSERT_EQ(a.size(), moves.size());
    ASSERT_EQ(b.size(), moves.size());
    for (size_t k = 1; k <= moves.size(); ++k) {
        SCOPED_TRACE("after move " + std::to_string(k));
        const Board& x = a.at(static_cast<int>(k));
        const Board& y = b.at(static_cast<int>(k));
        EXPECT_EQ(x.lines, y.lines);
        // One device's own last move is the other's received one.
        EXPECT_EQ(x.markers.at(4), y.markers.at(3));
        EXPECT_EQ(x.markers.at(5), y.markers.at(2));
        EXPECT_EQ(x.markers.at(2), y.markers.at(5));
        EXPECT_EQ(x.markers.at(3), y.markers.at(4));
    }
    EXPECT_EQ(field(host.output, "whoami"), p.classic() ? "2" : "1");
    for (const Process* d : {&host, &client}) {
        EXPECT_EQ(field(d->output, "whitealive"), "true");
        EXPECT_EQ(field(d->output, "blackalive"), "false");
        const bool white = field(d->output, "whoami") == "1";
        EXPECT_EQ(field(d->output, "WIN").rfind(white ? "active" : "inactive", 0), 0u) << d->output;
        EXPECT_EQ(field(d->output, "LOSE").rfind(white ? "inactive" : "active", 0), 0u) << d->output;
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, TwoProcesses, ::testing::Values(&profiles::gamestart, &profiles::infinityOnline),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(TwoProcessesClock, TheClockRunsOutOnWhiteAndWhitesDeviceShowsTheLoss) {
    const std::string port = test::freePort();
    const std::string common =
        "set TIME_minutes 0\nset TIME_seconds 3\nuntil whitealive false 60\nwait 2.5\nget whoami\nlabel WIN\nlabel LOSE\n";
    Device host("1", opening(profiles::gamestart, true, port) + common);
    Device client("", opening(profiles::gamestart, false, port) + common);
    untilBothPrinted(host, client, "LOSE");
    ASSERT_EQ(host.finish(kDeadline), 0) << host.output;
    ASSERT_EQ(client.finish(kDeadline), 0) << client.output;
    // Seed 1 makes the client white.
    EXPECT_EQ(field(client.output, "whoami"), "1");
    EXPECT_EQ(field(client.output, "LOSE").rfind("active", 0), 0u) << client.output;
    EXPECT_EQ(field(client.output, "WIN").rfind("inactive", 0), 0u);
    EXPECT_EQ(field(host.output, "WIN").rfind("active", 0), 0u) << host.output;
    EXPECT_EQ(field(host.output, "LOSE").rfind("inactive", 0), 0u);
}

// Either device killed mid-game, on a direct line and on one that delays
// every datagram by 100 ms each way (the client joins through a relay): the
// other notices within 5.5 s, shows the disconnect and stays up.
TEST(TwoProcessesKill, EitherDeviceKilledMidGameAndTheOtherShowsTheDisconnectWithinSeconds) {
    struct Case {
        bool killHost;
        int delayMs;
    };
    for (const Case k : {Case{false, 0}, Case{true, 0}, Case{false, 100}, Case{true, 100}}) {
        SCOPED_TRACE(std::string(k.killHost ? "the host killed" : "the client killed") + ", a line of " +
                     std::to_string(k.delayMs) + " ms");
        const std::string port = test::freePort();
        std::optional<test::DelayRelay> relay;
        if (k.delayMs > 0) relay.emplace(static_cast<uint16_t>(std::stoi(port)), std::chrono::milliseconds(k.delayMs));
        const std::string joined = relay ? std::to_string(relay->port()) : port;
        const auto moves = test::wholeGame(profiles::infinityOnline);
        // Seed 2: the host plays white.
        Device host("2", opening(profiles::infinityOnline, true, port) + movesScript(moves, 2, 1) + "get WorldTurn\n");
        Device client("", opening(profiles::infinityOnline, false, joined) + movesScript(moves, 2, 2) + "get WorldTurn\n");
        for (Process* d : {&host, &client}) d->setQuestion("get WorldTurn", "WorldTurn");
        ASSERT_TRUE(test::keepGoingUntil({&host, &client}, [&] {
            return host.output.find("WorldTurn 2") != std::string::npos &&
                   client.output.find("WorldTurn 2") != std::string::npos;
        }, kDeadline)) << "awaited the second move on both devices\nhost:\n" << host.output << "\nclient:\n" << client.output;
        Device& killed = k.killHost ? host : client;
        Device& other = k.killHost ? client : host;
        killed.kill();
        const auto gone = std::chrono::steady_clock::now();
        other.setQuestion("label whosturn", "whosturn");
        ASSERT_TRUE(test::keepGoingUntil({&other}, [&] { return other.answer.find("Disconnected") != std::string::npos; },
                                         kDeadline))
            << "awaited the disconnect text\n" << other.output;
        const double noticed = std::chrono::duration<double>(std::chrono::steady_clock::now() - gone).count();
        EXPECT_LE(noticed, 5.5) << other.output;
        ASSERT_EQ(other.finish(kDeadline), 0) << other.output;
        EXPECT_EQ(other.answer, "whosturn active \"Player \n Disconnected\" 1 0 0 1") << other.output;
    }
}

}  // namespace
}  // namespace orb
