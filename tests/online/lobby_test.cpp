/*
 * Drives the lobby through whole devices: the text a player reads after hosting or joining, how
 * ports and addresses are read, and connections between devices on loopback. A call to host or
 * join reports a refusal or a first status at once; what depends on the network follows only as
 * frames run. So the tests hand the devices to pumpAll with a condition, and read status, scene
 * and net().live() once it holds.
 */
#include <gtest/gtest.h>

#include "support/lobby.h"
#include "support/pair.h"
#include "support/ports.h"

namespace orb {
namespace {

using test::Pair;

using Device = test::LobbyDevice;
using test::pumpAll;
using test::freePort;
using test::SilentPort;

TEST(Lobby, TheStatusLineSaysWhatIsHappening) {
    Device host("Lobby Infinity");
    EXPECT_EQ(host.status(), "Host a game, or join one.");
    EXPECT_EQ(host.engine.scene()->find("hostPort")->ui->text, "7777");
    EXPECT_EQ(host.engine.scene()->find("joinAddress")->ui->text, "127.0.0.1");

    // The port stays occupied while this object lives, so hosting on it has to fail at once, with
    // the port named in the status.
    SilentPort taken;
    host.lobby().host(taken.port());
    EXPECT_EQ(host.status(), "Cannot host on port " + taken.port() + ": it is in use.");
    // What is refused shows with the form, so that it can be put right,
    // even where the command line had hidden the form.
    Object& form = *host.engine.scene()->find("lobbyForm");
    // 0 and 65536 lie just outside 1 to 65535. "77x" begins with digits, and "+7777", " 7777" and
    // "-1" are forms that strtol would accept, so a port has to be checked as a whole text.
    for (const char* bad : {"0", "65536", "77x", "", "+7777", " 7777", "-1"}) {
        // Hidden again before each attempt: a form still open from the refusal before would
        // satisfy the check on activeSelf.
        host.lobby().hideForm();
        host.lobby().host(bad);
        EXPECT_EQ(host.status(), "Not a port: \"" + std::string(bad) + "\" (a number from 1 to 65535).");
        EXPECT_TRUE(form.activeSelf()) << bad;
    }
    struct Join {
        const char* address;
        const char* port;
        std::string says;
    };
    // Begins with the quote that closes the address, so "::1" and this tail join into one
    // sentence.
    const std::string ipv6 = "\", an IPv6 address: only IPv4 addresses (e.g. 127.0.0.1) and localhost can be joined.";
    const Join joins[] = {
        {"example.org", "7777", "Not an address to join: \"example.org\" (e.g. 127.0.0.1)."},
        {"0.0.0.0", "7777", "Not an address to join: \"0.0.0.0\" (e.g. 127.0.0.1)."},
        {"127.0.0.1", "+7777", "Not a port: \"+7777\" (a number from 1 to 65535)."},
        {"::1", "7777", "Cannot join \"::1" + ipv6},
        {"fe80::1", "7777", "Cannot join \"fe80::1" + ipv6},
        {"[::1]", "7777", "Cannot join \"[::1]" + ipv6},
    };
    for (const Join& j : joins) {
        host.lobby().hideForm();
        host.lobby().join(j.address, j.port);
        EXPECT_EQ(host.status(), j.says);
        EXPECT_TRUE(form.activeSelf()) << j.address;
    }
    // After all these refusals no network may be left running.
    EXPECT_FALSE(host.engine.net().live());
}

// The command line's --join ADDRESS[:PORT] goes through the same reading.
TEST(Lobby, JoinTargetsAreSplitOnlyWhereAPortCanBe) {
    struct Case {
        const char* text;
        // No value means that the text must be refused, with a reason.
        std::optional<std::pair<std::string, uint16_t>> target;
    };
    // A missing port becomes 7777. Splitting "::1" at its last colon would give the address ":"
    // and port 1, so IPv6 forms must be refused rather than split.
    const Case cases[] = {
        {"127.0.0.1", {{"127.0.0.1", 7777}}},
        {"localhost:8000", {{"localhost", 8000}}},
        {"10.0.0.2:65535", {{"10.0.0.2", 65535}}},
        {"::1", std::nullopt},
        {"[::1]:7777", std::nullopt},
        {"127.0.0.1:", std::nullopt},
        {"127.0.0.1:+7777", std::nullopt},
        {":7777", std::nullopt},
    };
    for (const Case& t : cases) {
        std::string refusal;
        auto got = online::parseJoinTarget(t.text, &refusal);
        // Has to stop the test on a mismatch: the branch below reads t.target whenever got holds a
        // value.
        ASSERT_EQ(got.has_value(), t.target.has_value()) << t.text << ": " << refusal;
        if (got) {
            EXPECT_EQ(got->address, t.target->first);
            EXPECT_EQ(got->port, t.target->second);
        } else {
            EXPECT_FALSE(refusal.empty());
        }
    }
}

TEST(Lobby, JoiningAHostThatDoesNotAnswerTimesOut) {
    Device client("Lobby");
    SilentPort silent;
    client.lobby().join("127.0.0.1", silent.port());
    // Read before any frame has run, so join itself must set this text.
    EXPECT_EQ(client.status(), "Connecting to 127.0.0.1:" + silent.port() + "...");
    // The client has to give up by itself within this limit.
    ASSERT_TRUE(pumpAll({&client}, [&] { return !client.engine.net().live(); }, 10.0));
    EXPECT_EQ(client.status(), "Timed out: no answer from 127.0.0.1:" + silent.port() + ".");
}

// One host meets three joiners in turn: the refused one must not use up the place, the second
// fills it, and the third finds it taken.
TEST(Lobby, TheHostTakesOnePlayerOfItsOwnRuleSet) {
    Device host("Lobby");
    const std::string port = freePort();
    host.lobby().host(port);
    ASSERT_EQ(host.status(), "Waiting for a player on port " + port + "...");

    Device infinity("Lobby Infinity");  // the other rule set is refused; the host waits on
    infinity.lobby().join("localhost", port);
    // A refusal ends the joiner's connection, so live() turning false tells that the answer has
    // come and the status can be read.
    ASSERT_TRUE(pumpAll({&host, &infinity}, [&] { return !infinity.engine.net().live(); }));
    EXPECT_EQ(infinity.status(), "Refused: the host plays the other rule set.");
    EXPECT_EQ(host.status(), "Waiting for a player on port " + port + "...");

    Device player("Lobby");
    player.lobby().join("127.0.0.1", port);
    ASSERT_TRUE(pumpAll({&host, &player}, [&] { return Pair::ready(host.engine) && Pair::ready(player.engine); }));
    EXPECT_EQ(host.engine.scene()->name(), "Online Classic");
    EXPECT_EQ(player.engine.scene()->name(), "Online Classic");

    Device third("Lobby");
    third.lobby().join("127.0.0.1", port);
    // The host and its player keep running here, since the host has to answer the third device and
    // the game must outlive that.
    ASSERT_TRUE(pumpAll({&host, &player, &third}, [&] { return !third.engine.net().live(); }));
    EXPECT_EQ(third.status(), "Refused: that game already has its two players.");
    EXPECT_TRUE(host.engine.net().live());
    EXPECT_TRUE(Pair::game(player.engine));
}

// Back in the lobby once the other device has left, each device's form
// offers the port its game used, not the port a new lobby starts with.
TEST(Lobby, AfterADisconnectTheFormShowsThePortTheGameUsed) {
    Device host("Lobby Infinity");
    const std::string port = freePort();
    host.lobby().host(port);
    Device player("Lobby Infinity");
    player.lobby().join("127.0.0.1", port);
    ASSERT_TRUE(pumpAll({&host, &player}, [&] { return Pair::ready(host.engine) && Pair::ready(player.engine); }));
    player.engine.net().shutdown();
    // Only the host still runs frames; it has to notice from the network that the player has gone.
    ASSERT_TRUE(pumpAll({&host}, [&] { return !host.engine.net().live(); }));
    for (Device* d : {&host, &player}) {
        // Loading the scene builds a new form, so the port must have been kept outside the old
        // one.
        d->engine.loadScene("Lobby Infinity");
        for (const char* field : {"hostPort", "joinPort"})
            EXPECT_EQ(d->engine.scene()->find(field)->ui->text, port) << field;
    }
    EXPECT_EQ(host.status(), "The other device closed the connection.");
}

TEST(Lobby, LeavingTheLobbyForAnotherSceneEndsTheConnection) {
    Device host("Lobby");
    host.lobby().host(freePort());
    ASSERT_TRUE(host.engine.net().live());
    // The test runs no frame between the load and the check, so loading the scene must itself end
    // the hosting.
    host.engine.loadScene("Alone Classic");
    EXPECT_FALSE(host.engine.net().live());
}

}  // namespace
}  // namespace orb
