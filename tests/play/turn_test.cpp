/*
 * Drives whole games with taps and simulated time, then reads back the controller's fields and the
 * state of the scene objects. The tests cover what a frame does with clicks, turn signs and colour
 * labels, how a lost side leads to a banner, the info screen, and the online clock. Each test
 * builds its own Game, so nothing carries over between them. Many first run a little more than a
 * second, because taps in the opening second are dropped. After a test sets the side to move or an
 * alive flag directly, it runs a frame so that the signs and labels can follow.
 */
#include <gtest/gtest.h>

#include "play/endgame.h"
#include "play/turn.h"
#include "support/click.h"

namespace orb {
namespace {

using test::field;
using test::Game;
using test::tap;

// The first tap falls within the opening second, so the field keeps "dang", its text while no
// piece is selected. Checking again after a full second shows that the tap was dropped and not
// queued; the same tap then selects the piece.
TEST(FrameUpdate, ClicksInTheFirstSecondDoNothingAndAreNotHandledLater) {
    Game g(profiles::aloneInfinity);
    tap(g, "white_rook1");
    EXPECT_EQ(field(g.c(), "selected"), "dang");
    g.seconds(1.0);
    EXPECT_EQ(field(g.c(), "selected"), "dang");
    tap(g, "white_rook1");
    EXPECT_EQ(field(g.c(), "selected"), "white_rook1");
    EXPECT_EQ(g.object("white_rook1").renderer->material->shader, kShaderGlow);
}

TEST(FrameUpdate, ASecondSelectionMovesTheGlowAndAHitOnTheBallDoesNothing) {
    Game g(profiles::aloneClassic);
    g.seconds(1.1);
    Controller& c = g.c();
    tap(g, "black_pawn3");  // with nothing selected, a piece of either side is selected
    EXPECT_EQ(field(c, "selected"), "black_pawn3");
    tap(g, "white_knight1");
    EXPECT_EQ(field(c, "selected"), "white_knight1");
    EXPECT_EQ(g.object("black_pawn3").renderer->material->shader, kShaderDiffuse);
    tap(g, "white_pawn1");
    EXPECT_EQ(field(c, "selected"), "white_pawn1");
    EXPECT_EQ(g.object("white_knight1").renderer->material->shader, kShaderDiffuse);
    // Selecting also stores the piece's cell as the start of a move; white_pawn1 stands on row 5,
    // column 15 here.
    EXPECT_EQ(c.move.currentPosition.row, 5);
    EXPECT_EQ(c.move.currentPosition.col, 15);
    // The north pole lies between the tiles: the ray meets the ball itself.
    g.engine().input().setRayOverride(Ray{{0, 5, 0}, {0, -1, 0}});
    // Down for one frame and up for the next makes one whole click along the overridden ray.
    g.engine().input().setPointerButton(0, true);
    g.frames(1);
    g.engine().input().setPointerButton(0, false);
    g.frames(1);
    EXPECT_EQ(field(c, "selected"), "white_pawn1");
}

TEST(FrameUpdate, TurnSignsAndColourLabelsPerKindOfController) {
    struct Case {
        const Profile* profile;
        int thisturn;
        bool go, stop, youWhite, youBlack;
    };
    // On turn 2 the profiles part: singleInfinity shows STOP and keeps youWhite, while
    // aloneClassic keeps GO and swaps the label to youBlack.
    const Case cases[] = {
        {&profiles::singleInfinity, 1, true, false, true, false},
        {&profiles::singleInfinity, 2, false, true, true, false},
        {&profiles::aloneClassic, 1, true, false, true, false},
        {&profiles::aloneClassic, 2, true, false, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.profile->name) + " turn " + std::to_string(k.thisturn));
        Game g(*k.profile);
        g.seconds(1.1);
        // Only the side to move is set; the next frame has to derive the signs, the labels and
        // turncolor from it.
        g.c().position.setSideToMove(k.thisturn);
        g.frames(1);
        EXPECT_EQ(g.object("GO").activeSelf(), k.go);
        EXPECT_EQ(g.object("STOP").activeSelf(), k.stop);
        EXPECT_FALSE(g.object("SLOW").activeSelf());
        EXPECT_EQ(g.object("youWhite").activeSelf(), k.youWhite);
        EXPECT_EQ(g.object("youBlack").activeSelf(), k.youBlack);
        EXPECT_EQ(g.c().move.turncolor, k.thisturn == 1 ? Side::White : Side::Black);
    }
}

// A game with a side lost has nobody to move: no sign says "GO" or "STOP"
// after a loss or a win, in any kind of game; a device's colour label
// stays, pass-and-play's (the side to move) goes.
TEST(FrameUpdate, TheTurnSignsGoOnceASideIsLost) {
    struct Case {
        const Profile* profile;
        bool whiteLost;
    };
    const Case cases[] = {
        {&profiles::singlePlayer, true},     // the person's loss
        {&profiles::singleInfinity, false},  // the person's win
        {&profiles::aloneClassic, false},   {&profiles::aloneInfinity, true},
        {&profiles::gamestart, true},        // this device, white, lost on time or by its king
        {&profiles::infinityOnline, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.profile->name) + (k.whiteLost ? ", white lost" : ", black lost"));
        Game g(*k.profile);
        g.seconds(1.1);
        Controller& c = g.c();
        // Makes this device white, so that GO is lit in the online profiles too while white is to
        // move.
        c.whoami = 1;
        c.teamset = 1;  // online no host draws the sides here
        g.frames(1);
        ASSERT_TRUE(g.object("GO").activeSelf());  // white to move
        // The labels differ from profile to profile, so they are read before the loss and serve as
        // the expected values after it.
        const bool youWhite = g.object("youWhite").activeSelf(), youBlack = g.object("youBlack").activeSelf();
        c.position.setAlive(k.whiteLost ? Side::White : Side::Black, false);
        g.frames(1);
        for (const char* sign : {"GO", "STOP", "SLOW"}) EXPECT_FALSE(g.object(sign).activeSelf()) << sign;
        // Runs past the banner's one-second delay, so the signs are checked a second time once
        // gameIsOver is set.
        g.seconds(1.1);  // with the banner
        EXPECT_TRUE(c.gameIsOver);
        for (const char* sign : {"GO", "STOP", "SLOW"}) EXPECT_FALSE(g.object(sign).activeSelf()) << sign;
        // A device's own side stays named; pass-and-play's label named the
        // side to move, which is no one's now (the turn passed to the loser).
        const bool shared = k.profile->passAndPlay();
        EXPECT_EQ(g.object("youWhite").activeSelf(), youWhite && !shared);
        EXPECT_EQ(g.object("youBlack").activeSelf(), youBlack && !shared);
    }
}

// Black is lost and side 2 is set to move, yet after the frame turncolor must still be White: a
// lost side is not taken as the mover.
TEST(FrameUpdate, ALostSideDoesNotNameTheSideToMove) {
    Game g(profiles::aloneInfinity);
    g.c().position.setAlive(Side::Black, false);
    g.c().position.setSideToMove(2);
    g.frames(1);
    EXPECT_EQ(g.c().move.turncolor, Side::White);
}

TEST(EndOfGame, BannerOneSecondAfterTheKingFallsWithItsSoundOnce) {
    struct Case {
        const Profile* profile;
        bool whiteLost;
        const char* banner;
        const char* sound;
        // Whether the end of the game leads on to the leaderboard; of these cases only
        // singlePlayer does.
        bool reports;
    };
    const Case cases[] = {
        {&profiles::aloneInfinity, false, "WIN", "winSound", false},
        {&profiles::aloneClassic, true, "LOSE", "loseSound", false},
        {&profiles::singlePlayer, false, "WIN", "winSound", true},
        {&profiles::singleInfinity, true, "LOSE", "loseSound", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.profile->name);
        Game g(*k.profile);
        g.seconds(1.5);
        // Empties the sound log, so that the count below holds only what was played after the
        // loss.
        g.engine().audio().drain();
        g.c().position.setAlive(k.whiteLost ? Side::White : Side::Black, false);
        // At 60 frames a second, frame 1 sees the loss and sets the banner for 60 frames later.
        // Frame 60 is therefore still one short, and frame 61 shows it.
        g.frames(60);  // the first frame that sees the loss schedules the banner a second ahead
        EXPECT_FALSE(g.object(k.banner).activeSelf());
        g.frames(1);
        EXPECT_TRUE(g.object(k.banner).activeSelf());
        EXPECT_FALSE(g.object(std::string(k.banner) == "WIN" ? "LOSE" : "WIN").activeSelf());
        // Three more seconds give a repeated end-of-game step time to play the sound again, which
        // would make the count 2.
        g.seconds(3.0);
        int plays = 0;
        for (const auto& s : g.engine().audio().drain()) plays += s.clip == k.sound;
        EXPECT_EQ(plays, 1);
        EXPECT_TRUE(g.c().gameIsOver);
        // The leaderboard call may still be waiting in the scheduler or may already have run, so
        // either a pending call or a counted overlay request will do.
        EXPECT_EQ(g.engine().scheduler().isPending(&g.controller(), "ShowLeaderboardsUI") ||
                      g.engine().games().overlayRequests() > 0,
                  k.reports);
    }
}

// Calls startNewGame directly instead of waiting out the delay, so only the choice of banner is
// tested. With both sides lost, whoami 1 gets gameover3 and whoami 2 gets gameover2, never both.
TEST(EndOfGame, BothSidesLostShowsOneBannerBySide) {
    for (int whoami : {1, 2}) {
        Game g(profiles::aloneInfinity);
        g.seconds(1.1);
        Controller& c = g.c();
        c.whoami = whoami;
        c.position.setAlive(Side::White, false);
c.position.setAlive(Side::Black, false);
        startNewGame(c);
        EXPECT_EQ(c.scene.gameover3->activeSelf(), whoami == 1);
        EXPECT_EQ(c.scene.gameover2->activeSelf(), whoami == 2);
    }
}

TEST(InfoScreen, TogglesAndCloses) {
    Game g(profiles::aloneClassic);
    Controller& c = g.c();
    Object& info = g.object("infoScreen");
    InfobuttonOn(c);
    EXPECT_TRUE(info.activeSelf());
    // The same handler opens a closed screen and closes an open one.
    InfobuttonOn(c);
    EXPECT_FALSE(info.activeSelf());
    InfobuttonOn(c);
    InfobuttonOff(c);
    EXPECT_FALSE(info.activeSelf());
    EXPECT_EQ(c.velmar, 0);
    // Closing a screen that is already closed must leave it closed, unlike the toggle above.
    InfobuttonOff(c);
    EXPECT_FALSE(info.activeSelf());
}

}  // namespace
}  // namespace orb

namespace orb {
namespace {

TEST(OnlineClock, CountsDownOncePerSecondOnThisSidesTurnAndLosesAtZero) {
    Game g(profiles::gamestart);
    Controller& c = g.c();
    std::vector<std::string> deaths;
    // Stands in for the network send and keeps every call, so that a loss sent twice would show as
    // a second element.
    c.exchange.cmdSendDeath = [&](const std::string& w, const std::string& b) { deaths.push_back(w + "," + b); };
    g.seconds(1.1);
    c.whoami = 1;  // white, to move
    c.exchange.TIME_minutes = 0;
    c.exchange.TIME_seconds = 2;
    std::vector<std::string> shown;
    // Five seconds of frames for a two-second clock, which leaves time for the loss, its banner
    // and any wrong count below zero. A text is stored only when it differs from the last one, so
    // each step appears once.
    for (int i = 0; i < 5 * 60; ++i) {
        g.frames(1);
        const std::string& t = g.object("whosturn").ui->text;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    // "12:01" is the step of the opening second, when every device still holds side 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"12:01", "0:02", "0:01", "0:00"}));
    EXPECT_EQ(g.object("whosturn").ui->color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(c.position.whitealive());
    EXPECT_EQ(c.exchange.gameovered, 1);
    // Sent once, as the alive flags of white and black in that order.
    EXPECT_EQ(deaths, (std::vector<std::string>{"false,true"}));
    EXPECT_TRUE(c.scene.gameover2->activeSelf());  // this device lost
}

TEST(OnlineClock, LeadingZeroOnlyOnTheSecondsAndNoCountOnTheOtherSidesTurn) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    g.seconds(1.1);
    c.whoami = 2;  // black: white is to move
    c.exchange.TIME_minutes = 9;
    c.exchange.TIME_seconds = 5;
    // Three seconds pass on white's turn while this device is black, so its 5 seconds must stay
    // untouched.
    g.seconds(3.0);
    EXPECT_EQ(c.exchange.TIME_seconds, 5);
    setTurn(c.position, c.exchange, 2);
    // One second is enough for one text, which still shows the starting 9:05: the seconds are
    // padded to two digits, the minutes are not.
    g.seconds(1.0);
    EXPECT_EQ(g.object("whosturn").ui->text, "9:05");
    EXPECT_EQ(c.move.turncolor, Side::Black);
}

}  // namespace
}  // namespace orb
