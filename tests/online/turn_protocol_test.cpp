/*
 * Plays two connected devices against each other and checks who may move when, and how both learn
 * that a game is over. The host decides whose turn it is, and its state carries the turn and the
 * last move to the client. WorldTurn counts the moves announced and MoonTurn those a device has
 * applied, so on the receiving side they differ while a move waits for the once-a-second replay.
 * Since news takes frames to arrive, the tests wait with pair.until, or run a fixed number of
 * frames, before they read the other device.
 */
#include <gtest/gtest.h>

#include "support/pair.h"

namespace orb {
namespace {

using test::Pair;

// Seed 1: the host draws white for its client; seed 2: the host plays white.
constexpr uint64_t kClientWhite = 1, kHostWhite = 2;

TEST(TurnProtocol, OnlyTheHostsDrawCounts) {
    Pair pair(profiles::infinityOnline, kClientWhite);
    EXPECT_EQ(pair.h().exchange.opponent, 1);
    EXPECT_EQ(pair.c().whoami, 1);
    EXPECT_EQ(pair.h().whoami, 2);
    // The client's own attempt to announce a draw ends in this log line, and the sides above are
    // still the ones the host drew.
    EXPECT_TRUE(pair.client().log().contains("RPC Function RpcOppon called on client."));
    EXPECT_FALSE(pair.host().log().contains("RPC Function RpcOppon called on client."));
}

TEST(TurnProtocol, AfterALocalMoveClicksWaitForTheHostsAnswer) {
    Pair pair(profiles::infinityOnline, kClientWhite);
    Engine& white = pair.client();
    Controller& c = pair.c();
    pair.tapOn(white, "white_pawn1", false);
    pair.tapOn(white, "row5col16", false);
    ASSERT_EQ(c.exchange.MoonTurn, 1);
    ASSERT_EQ(c.position.thisturn(), 1);  // the host has not answered yet
    // The turn still names white here, so by the turn alone these taps would be a second white
    // move. Pawn 2 staying on (7,15) shows that something more holds the clicks back.
    pair.tapOn(white, "white_pawn2", false);
    pair.tapOn(white, "row7col16", false);
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Pawn, 2), (Entry{{1, 7, 15}}));
    EXPECT_EQ(c.exchange.MoonTurn, 1);
    // Waits for both ends: the host has applied white's move, and its answer has given black the
    // turn on the client.
    ASSERT_TRUE(pair.until([&] { return c.position.thisturn() == 2 && pair.h().exchange.MoonTurn == 1; }));
    EXPECT_EQ(pair.h().exchange.WorldTurn, 1);
}

TEST(TurnProtocol, AReceivedMoveIsAppliedBeforeTheDeviceMayMoveAndTheTurnTextFollowsAtOnce) {
    Pair pair(profiles::gamestart, kHostWhite);
    Controller& b = pair.c();  // black
    // 1 << 30 is 1073741824, a time the test never reaches, and it still fits a 32-bit int.
    b.exchange.nextUpdate = 1 << 30;    // hold the client's once-a-second tick
    pair.tap(pair.host(), "white_pawn11");
    pair.tap(pair.host(), "row5col16");
    ASSERT_TRUE(pair.until([&] { return b.position.thisturn() == 2 && b.exchange.WorldTurn == 1; }));
    EXPECT_EQ(b.move.turncolor, Side::Black);  // without waiting for the tick
    EXPECT_EQ(b.exchange.MoonTurn, 0);
    // Black may not move while white's move waits.
    pair.tap(pair.client(), "black_pawn14");
    pair.tap(pair.client(), "row5col22");
    EXPECT_EQ(*b.position.registry().at(Side::Black, Kind::Pawn, 14), (Entry{{1, 5, 23}}));
    // Zero lies in the past, so the tick is due again and can replay white's move.
    b.exchange.nextUpdate = 0;
    ASSERT_TRUE(pair.until([&] { return b.exchange.MoonTurn == 1; }));
    // The same two taps as before now succeed, so it was the waiting move that stopped them and
    // not the rules of the pawn.
    pair.tap(pair.client(), "black_pawn14");
    pair.tap(pair.client(), "row5col22");
    EXPECT_EQ(*b.position.registry().at(Side::Black, Kind::Pawn, 14), (Entry{{1, 5, 22}}));
}

TEST(TurnProtocol, PassingTheTurnSkipsALostSide) {
    struct Case {
        int before;
        bool white, black;
        int after;
    };
    // With both sides alive 1 passes to 2. With black lost, or both sides lost, the turn stays at
    // 1; the rows for 2 mirror this.
    const Case cases[] = {{1, true, true, 2}, {1, false, false, 1}, {1, true, false, 1},
                          {2, true, true, 1}, {2, false, true, 2}, {2, false, false, 1}};
    Pair pair(profiles::infinityOnline, kHostWhite);
    Controller& h = pair.h();
    for (const Case& k : cases) {
        // Set on the host alone, since its values are the ones the client receives.
        h.position.setSideToMove(k.before);
        h.position.setAlive(Side::White, k.white);
        h.position.setAlive(Side::Black, k.black);
        h.exchange.cmdSendMove();  // the host's own command runs at once
        EXPECT_EQ(h.position.thisturn(), k.after) << k.before << " " << k.white << " " << k.black;
        // A fixed number of frames, because where the turn does not change a wait for the right
        // value would be over at once and prove nothing.
        pair.frames(10);
        EXPECT_EQ(pair.c().position.thisturn(), k.after);
    }
}

TEST(TurnProtocol, ALossOnTimeClearsOnlyAFlagWhoseTextSaysFalse) {
    Pair pair(profiles::gamestart, kHostWhite);
    Controller& h = pair.h();
    // The first text is for white and the second for black; neither says false, so both flags
    // stay.
    h.exchange.cmdSendDeath("true", "maybe");
    EXPECT_TRUE(h.position.whitealive());
    EXPECT_TRUE(h.position.blackalive());
    // "not false" clears white's flag, so the text is not compared for equality with "false".
    h.exchange.cmdSendDeath("not false", "true");
    EXPECT_FALSE(h.position.whitealive());
    EXPECT_TRUE(pair.until([&] { return !pair.c().position.whitealive(); }));
}

TEST(TurnProtocol, TheHostTakingTheClientsKingKeepsTheTurnAndBothGamesEnd) {
    Pair pair(profiles::infinityOnline, kHostWhite);
    pair.place("blackking", 4, 16);  // beside white pawn 1 on (5,15), which takes diagonally
    pair.tap(pair.host(), "white_pawn1");
    pair.tap(pair.host(), "black_king");
    Controller& h = pair.h();
    EXPECT_FALSE(h.position.blackalive());
    // Black is already lost on the host when the turn is passed, so it stays with white, as in the
    // row {1, true, false, 1} above.
    EXPECT_EQ(h.position.thisturn(), 1);
    // The client learns of its king's loss by replaying move 1, so its flag is read only after
    // that.
    ASSERT_TRUE(pair.until([&] { return pair.c().exchange.MoonTurn == 1; }));
    EXPECT_FALSE(pair.c().position.blackalive());
    // 240 frames are four seconds at 60 a second, longer than the two or three seconds between the
    // taking of a king and the end of the game.
    pair.frames(4 * 60);
    EXPECT_TRUE(h.scene.gameover3->activeSelf());         // the host (white) wins
    EXPECT_TRUE(pair.c().scene.gameover2->activeSelf());  // the client loses
}

TEST(TurnProtocol, TheClientTakingTheHostsKingEndsTheHostsGameWhenItReplaysTheMove) {
    Pair pair(profiles::gamestart, kClientWhite);
    pair.place("blackking", 4, 16);  // the host plays black
    Controller& h = pair.h();
    h.exchange.nextUpdate = 1 << 30;  // the host has not replayed yet
    pair.tap(pair.client(), "white_pawn11");
    pair.tap(pair.client(), "black_king");
    EXPECT_FALSE(pair.c().position.blackalive());
    // Here the turn does pass to 2: the host has not replayed the move, so its own flag still
    // counts black as alive. This is what differs from the host taking the client's king.
    ASSERT_TRUE(pair.until([&] { return h.exchange.WorldTurn == 1 && h.position.thisturn() == 2; }));
    EXPECT_TRUE(h.position.blackalive());  // until the host applies the move, its king stands
    h.exchange.nextUpdate = 0;
    ASSERT_TRUE(pair.until([&] { return !h.position.blackalive(); }));
    pair.frames(4 * 60);
    EXPECT_TRUE(h.scene.gameover2->activeSelf());
    EXPECT_TRUE(pair.c().scene.gameover3->activeSelf());
}

TEST(TurnProtocol, TheClockRunsOutOnTheSideToMoveAndTheRightDeviceLoses) {
    // White runs out of time in both rounds, once as the client and once as the host, so the loss
    // has to travel in either direction.
    for (uint64_t seed : {kClientWhite, kHostWhite}) {
        SCOPED_TRACE(seed);
        Pair pair(profiles::infinityOnline, seed);
        Controller& white = Pair::controller(pair.side(1));
        Controller& black = Pair::controller(pair.side(2));
        // Both devices get the same two seconds, so that only the side to move can explain whose
        // clock runs out.
        for (Controller* c : {&white, &black}) {
            c->exchange.TIME_minutes = 0;
            c->exchange.TIME_seconds = 2;
        }
        // Each device must see white's flag fall, not just the one whose clock ran out.
        ASSERT_TRUE(pair.until([&] { return !white.position.whitealive() && !black.position.whitealive(); }));
        EXPECT_TRUE(white.position.blackalive());
        EXPECT_TRUE(black.position.blackalive());
        EXPECT_EQ(black.exchange.TIME_seconds, 2);  // black's clock never ran
        pair.frames(2 * 60);
        EXPECT_TRUE(white.scene.gameover2->activeSelf());  // "LOSE"
        EXPECT_TRUE(black.scene.gameover3->activeSelf());  // "WIN"
        EXPECT_FALSE(white.scene.gameover3->activeSelf());
    }
}

TEST(TurnProtocol, TheDeviceThatRemainsShowsTheDisconnectWhenThePeerGoes) {
    struct Case {
        const char* what;
        bool hostLeaves;
        bool leaveTheScene;  // leaving the online game stops the layer
    };
    for (const Case k : {Case{"the client stops", false, false}, Case{"the host stops", true, false},
                         Case{"the host leaves the game", true, true}}) {
        SCOPED_TRACE(k.what);
        Pair pair(profiles::gamestart);
        Engine& leaving = k.hostLeaves ? pair.host() : pair.client();
        Engine& staying = k.hostLeaves ? pair.client() : pair.host();
        // Loading another scene has to stop the layer by itself; otherwise shutdown is called
        // directly. Either way live() must be false at once.
        if (k.leaveTheScene)
            leaving.loadScene("Alone Classic");
        else
            leaving.net().shutdown();
        EXPECT_FALSE(leaving.net().live());
        // The staying device has left the online game once there is no game to find; the label is
        // looked up only then, in the scene it shows by that time.
        ASSERT_TRUE(pair.until([&] { return Pair::game(staying) == nullptr; }));
        const Object* label = staying.scene()->find("whosturn");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->ui->text, "Player \n Disconnected");
        EXPECT_EQ(label->ui->color, (Color{1, 0, 0, 1}));
        EXPECT_FALSE(staying.net().live());
        // The reason must outlast the connection, since it is read after live() has turned false.
        EXPECT_EQ(staying.net().failure(), NetFailure::PeerLeft);
    }
}

}  // namespace
}  // namespace orb
