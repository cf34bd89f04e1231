// The computer's turn driver: when it acts, what it clears and cancels.
#include <gtest/gtest.h>

#include "computer/turn_driver.h"
#include "fixture.h"

namespace orb::test {
namespace {

// The computer's delayed calls still pending.
std::vector<std::string> pending(Game& g) {
    std::vector<std::string> out;
    for (const auto& p : g.engine().scheduler().pending())
        if (p.name == "computerMove" || p.name == "glitch" || p.name == "dontGlitch") out.push_back(p.name);
    return out;
}

void scheduleReply(Controller& c) {
    c.invoke("computerMove", 1.0);
    c.invoke("glitch", 2.0);
    c.invoke("dontGlitch", 3.0);
}

TEST(TurnDriver, AMoveOfThePassChainEndsTheTurnAndCancelsTheRetries) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 6 13, blackking 1 1, blackrook1 6 20");
    Controller& c = b.c();
    scheduleReply(c);
    b.c().engine.scheduler().cancel(&c.behaviour, "computerMove");  // as when it is running
    c.marks.locked[Kind::Rook][2] = 1;
    c.kingUltraDanger = true;
    EXPECT_TRUE(b.run(computerMove));
    EXPECT_EQ(b.entry("blackrook1"), "1 6 13");
    EXPECT_TRUE(c.alreadyMoved);
    EXPECT_FALSE(c.isValid);
    EXPECT_FALSE(c.isDanger);
    EXPECT_FALSE(c.kingUltraDanger);
    EXPECT_EQ(c.marks.locked[Kind::Rook][2], 0);  // a new turn starts without marks
    EXPECT_EQ(c.highLightMarker4, "row6col13");  // black's last move
    EXPECT_EQ(c.highLightMarker5, "row6col20");
    EXPECT_TRUE(pending(b.game()).empty());
}

TEST(TurnDriver, DoesNothingOnceTheBlackKingIsGoneOrOnWhitesTurn) {
    for (const bool kingGone : {true, false}) {
        SCOPED_TRACE(kingGone ? "black king gone" : "white to move");
        ComputerBoard b(profiles::singlePlayer);
        b.put("whiteking 6 13, blackking 1 1, blackrook1 6 20");
        Controller& c = b.c();
        if (kingGone) {
            c.registry.at(b.id("blackking"))->set(0, 0, 0);
        } else {
            c.thisturn = 1;
        }
        c.kingUltraDanger = true;
        c.movingX = 4;
        c.marks.locked[Kind::Rook][1] = 1;
        const int queued[] = {3};
        c.engine.random().queue(queued);
        for (Stage s : {computerMove, dontGlitch}) {
            EXPECT_FALSE(b.run(s));
            EXPECT_FALSE(c.kingUltraDanger);
            EXPECT_EQ(c.movingX, 0);
            EXPECT_EQ(c.marks.locked[Kind::Rook][1], 1);
            EXPECT_EQ(b.entry("blackrook1"), "1 6 20");
        }
        EXPECT_EQ(c.engine.random().rangeInclusive(1, 9), 3);  // no wheel drew the start slot
    }
}

TEST(TurnDriver, GlitchRunsTheTurnOnlyWhileTurncolorNamesBlack) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 6 13, blackking 1 1, blackrook1 6 20");
    Controller& c = b.c();
    c.turncolor = "white";
    EXPECT_FALSE(b.run(glitch));
    EXPECT_EQ(b.entry("blackrook1"), "1 6 20");
    c.turncolor = "black";
    EXPECT_TRUE(b.run(glitch));
}

TEST(TurnDriver, AFailedWheelInComputerMoveClearsSomeTriedFlags) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 6 13, blackking 1 1, blackrook1 3 3");
    Controller& c = b.c();
    for (Kind k : kKinds) std::fill(c.marks.tried[k].begin(), c.marks.tried[k].end(), 1);
    std::fill(c.marks.spunned.begin(), c.marks.spunned.end(), 1);
    EXPECT_FALSE(b.run(computerMove));
    EXPECT_EQ(c.marks.spunned, std::vector<int>(30, 0));
    for (Kind k : {Kind::Knight, Kind::Rook, Kind::Bishop, Kind::Queen}) EXPECT_EQ(c.marks.tried[k][1], 0) << kindWord(k);
    // genieMove clears the genie flags itself before its second variant.
    for (Kind k : {Kind::Jester, Kind::Ghost, Kind::Ninja}) EXPECT_EQ(c.marks.tried[k][1], 1) << kindWord(k);
    EXPECT_EQ(c.thisturn, 2);  // no move: black stays to move
}

TEST(TurnDriver, DontGlitchFallsBackOnTheFirstLegalMoveInValueOrder) {
    struct Case {
        const Profile* profile;
        bool cancels;
    };
    for (const Case& k : {Case{&profiles::singleInfinity, true}, Case{&profiles::singlePlayer, false}}) {
        SCOPED_TRACE(k.profile->name);
        ComputerBoard b(*k.profile);
        // No quiet mover has a move (a pawn of 9 to 14 on column 6 has no
        // step); the king is worth most, and its first cell in row then
        // column order is (5, 4).
        b.put("whiteking 11 20, blackking 6 5, blackpawn9 9 6");
        Controller& c = b.c();
        scheduleReply(c);
        b.game().engine().log().drain();
        EXPECT_TRUE(b.run(dontGlitch));
        EXPECT_EQ(b.entry("blackking"), "1 5 4");
        EXPECT_EQ(c.thisturn, 1);
        EXPECT_FALSE(c.isValid);
        EXPECT_EQ(c.highLightMarker4, "row5col4");
        EXPECT_TRUE(b.game().engine().log().contains(
            "the computer found no move by its stages and plays its first legal one: black_king to row5col4"));
        // Only the Infinity fallback cancels the retries after its move.
        EXPECT_EQ(pending(b.game()).size(), k.cancels ? 1u : 3u);
    }
}

TEST(TurnDriver, OverRideToggles) {
    ComputerBoard b(profiles::singlePlayer);
    OverRide(b.c());
    EXPECT_TRUE(b.c().overRide);
    OverRide(b.c());
    EXPECT_FALSE(b.c().overRide);
}

}  // namespace
}  // namespace orb::test
