#include <gtest/gtest.h>

#include "support/pair.h"
#include "support/ports.h"

namespace orb {
namespace {

using test::Pair;

struct Device {
    Engine engine{EngineOptions{1, true, false, {}}};
    explicit Device(const char* lobby) {
        registerGameScenes(engine);
        registerLobbyScenes(engine);
        engine.loadScene(lobby);
    }
    online::Lobby& lobby() { return Pair::lobby(engine); }
    std::string status() { return engine.scene()->find("lobbyStatus")->ui->text; }
    void frame() { engine.frame(1.0 / 60.0); }
};

bool pumpAll(std::initializer_list<Device*> devices, const std::function<bool()>& done, double seconds = 60.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        for (Device* d : devices) d->frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using test::freePort;
using test::SilentPort;

TEST(Lobby, TheStatusLineSaysWhatIsHappening) {
    Device host("Lobby Infinity");
    EXPECT_EQ(host.status(), "Host a game, or join one.");
    EXPECT_EQ(host.engine.scene()->find("hostPort")->ui->text, "7777");
    EXPECT_EQ(host.engine.scene()->find("joinAddress")->ui->text, "127.0.0.1");

    SilentPort taken;
    host.lobby().host(taken.port());
    EXPECT_EQ(host.status(), "Cannot host on port " + taken.port() + ": it is in use.");
    for (const char* bad : {"0", "65536", "77x", ""}) {
        host.lobby().host(bad);
        EXPECT_EQ(host.status(), "Not a port: \"" + std::string(bad) + "\" (a number from 1 to 65535).");
    }
    host.lobby().join("example.org", "7777");
    EXPECT_EQ(host.status(), "Not an address to join: \"example.org\" (e.g. 127.0.0.1).");
    EXPECT_FALSE(host.engine.net().live());
}

TEST(Lobby, JoiningAHostThatDoesNotAnswerTimesOut) {
    Device client("Lobby");
    SilentPort silent;
    client.lobby().join("127.0.0.1", silent.port());
    EXPECT_EQ(client.status(), "Connecting to 127.0.0.1:" + silent.port() + "...");
    ASSERT_TRUE(pumpAll({&client}, [&] { return !client.engine.net().live(); }, 10.0));
    EXPECT_EQ(client.status(), "Timed out: no answer from 127.0.0.1:" + silent.port() + ".");
}

TEST(Lobby, TheHostTakesOnePlayerOfItsOwnRuleSet) {
    Device host("Lobby");
    const std::string port = freePort();
    host.lobby().host(port);
    ASSERT_EQ(host.status(), "Waiting for a player on port " + port + "...");

    Device infinity("Lobby Infinity");  // the other rule set is refused; the host waits on
    infinity.lobby().join("localhost", port);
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
    ASSERT_TRUE(pumpAll({&host, &player, &third}, [&] { return !third.engine.net().live(); }));
    EXPECT_EQ(third.status(), "Refused: that game already has its two players.");
    EXPECT_TRUE(host.engine.net().live());
    EXPECT_TRUE(Pair::game(player.engine));
}

TEST(Lobby, LeavingTheLobbyForAnotherSceneEndsTheConnection) {
    Device host("Lobby");
    host.lobby().host(freePort());
    ASSERT_TRUE(host.engine.net().live());
    host.engine.loadScene("Alone Classic");
    EXPECT_FALSE(host.engine.net().live());
}

}  // namespace
}  // namespace orb
