// The network's deadlines on a clock the test drives: they follow real
// time, however many frames run meanwhile.
#include <gtest/gtest.h>

#include "support/pair.h"
#include "support/peer.h"
#include "support/ports.h"

namespace orb {
namespace {

// Time stands still here until a test changes `now`, so running frames alone cannot bring a
// deadline nearer.
class DrivenClock final : public RealClock {
public:
    double seconds() const override { return now; }
    double now = 1000.0;
};

struct Device {
    Engine engine{EngineOptions{1, true, false, {}}};
    DrivenClock clock;
    Device() {
        registerGameScenes(engine);
        registerLobbyScenes(engine);
        engine.loadScene("Lobby");
        engine.net().setRealClock(clock);
    }
};

TEST(NetworkDeadlines, AJoinerWaitsFiveSecondsOfRealTimeForAnAnswerWhateverTheFrames) {
    Device client;
    test::SilentPort silent;
    test::Pair::lobby(client.engine).join("127.0.0.1", silent.port());
    for (int i = 0; i < 600; ++i) client.engine.frame(1.0 / 60.0);  // 10 s of game time
    EXPECT_EQ(client.engine.net().phase(), NetPhase::Connecting);
    client.clock.now += 4.9;
    client.engine.frame(1.0 / 60.0);
    EXPECT_EQ(client.engine.net().phase(), NetPhase::Connecting);
    // 4.9 s falls short of the five-second limit and 0.2 s more makes 5.1, just past it. The frame
    // after each change gives the network a chance to look at the clock.
    client.clock.now += 0.2;
    client.engine.frame(1.0 / 60.0);
    EXPECT_FALSE(client.engine.net().live());
    EXPECT_EQ(client.engine.net().failure(), NetFailure::TimedOut);
}

TEST(NetworkDeadlines, AConnectedPlayerHasFiveSecondsOfRealTimeToSayHello) {
    Device host;
    online::setUpClass(profiles::gamestart);
    host.engine.net().setGame("gamestart", "Online Classic");
    ASSERT_TRUE(host.engine.net().startHost(0));
    test::TestPeer silent(host.engine.net().port());
    // The frame runs the host's end and service runs the peer's, so the connection only advances
    // when both are called in turn.
    auto step = [&] {
        host.engine.frame(1.0 / 60.0);
        silent.service();
    };
    ASSERT_TRUE(test::pumpUntil(step, [&] { return silent.connected; }));
    // The clock does not move during these frames, so the peer must still be connected; the jump
    // of 5.1 s below is what ends its time.
    for (int i = 0; i < 600; ++i) step();  // 10 s of game time
    EXPECT_FALSE(silent.disconnected);
    host.clock.now += 5.1;
    ASSERT_TRUE(test::pumpUntil(step, [&] { return silent.disconnected; }));
    EXPECT_EQ(silent.reason, 3u);
    EXPECT_TRUE(host.engine.log().contains("network: a player that said nothing was disconnected"));
    // Losing a silent peer does not end the hosting: the host goes back to waiting for a player.
    EXPECT_EQ(host.engine.net().phase(), NetPhase::Waiting);
}

}  // namespace
}  // namespace orb
