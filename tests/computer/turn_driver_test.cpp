// The computer's turn driver: when it acts, what it clears and cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "computer/cell_tests.h"
#include "computer/turn_driver.h"
#include "fixture.h"
#include "support/soak.h"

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
    c.computer.marks.locked[Kind::Rook][2] = 1;
    c.computer.kingUltraDanger = true;
    EXPECT_TRUE(b.run(computerMove));
    EXPECT_EQ(b.entry("blackrook1"), "1 6 13");
    EXPECT_TRUE(c.computer.alreadyMoved);
    EXPECT_FALSE(c.move.isValid);
    EXPECT_FALSE(c.computer.isDanger);
    EXPECT_FALSE(c.computer.kingUltraDanger);
    EXPECT_EQ(c.computer.marks.locked[Kind::Rook][2], 0);  // a new turn starts without marks
    EXPECT_EQ(field(c, "highLightMarker4"), "row6col13");  // black's last move
    EXPECT_EQ(field(c, "highLightMarker5"), "row6col20");
    EXPECT_TRUE(pending(b.game()).empty());
}

TEST(TurnDriver, DoesNothingOnceTheBlackKingIsGoneOrOnWhitesTurn) {
    for (const bool kingGone : {true, false}) {
        SCOPED_TRACE(kingGone ? "black king gone" : "white to move");
        ComputerBoard b(profiles::singlePlayer);
        b.put("whiteking 6 13, blackking 1 1, blackrook1 6 20");
        Controller& c = b.c();
        if (kingGone) {
            Position::Edit(c.position, c.engine.log()).set(b.id("blackking"), 0, 0, 0);
        } else {
            c.position.setSideToMove(1);
        }
        c.computer.kingUltraDanger = true;
        c.position.setPassOver(4, c.position.movingY());
        c.computer.marks.locked[Kind::Rook][1] = 1;
        const int queued[] = {3};
        c.engine.random().queue(queued);
        for (Stage s : {computerMove, dontGlitch}) {
            EXPECT_FALSE(b.run(s));
            EXPECT_FALSE(c.computer.kingUltraDanger);
            EXPECT_EQ(c.position.movingX(), 0);
            EXPECT_EQ(c.computer.marks.locked[Kind::Rook][1], 1);
            EXPECT_EQ(b.entry("blackrook1"), "1 6 20");
        }
        EXPECT_EQ(c.engine.random().rangeInclusive(1, 9), 3);  // no wheel drew the start slot
    }
}

TEST(TurnDriver, GlitchRunsTheTurnOnlyWhileTurncolorNamesBlack) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 6 13, blackking 1 1, blackrook1 6 20");
    Controller& c = b.c();
    c.move.turncolor = Side::White;
    EXPECT_FALSE(b.run(glitch));
    EXPECT_EQ(b.entry("blackrook1"), "1 6 20");
    c.move.turncolor = Side::Black;
    EXPECT_TRUE(b.run(glitch));
}

TEST(TurnDriver, AFailedWheelInComputerMoveClearsSomeTriedFlags) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 6 13, blackking 1 1, blackrook1 3 3");
    Controller& c = b.c();
    for (Kind k : kKinds) std::fill(c.computer.marks.tried[k].begin(), c.computer.marks.tried[k].end(), 1);
    std::fill(c.computer.marks.spunned.begin(), c.computer.marks.spunned.end(), 1);
    EXPECT_FALSE(b.run(computerMove));
    EXPECT_EQ(c.computer.marks.spunned, std::vector<int>(30, 0));
    for (Kind k : {Kind::Knight, Kind::Rook, Kind::Bishop, Kind::Queen})
        EXPECT_EQ(c.computer.marks.tried[k][1], 0) << kindWord(k);
    // genieMove clears the genie flags itself before its second variant.
    for (Kind k : {Kind::Jester, Kind::Ghost, Kind::Ninja}) EXPECT_EQ(c.computer.marks.tried[k][1], 1) << kindWord(k);
    EXPECT_EQ(c.position.thisturn(), 2);  // no move: black stays to move
}

// When no quiet mover has a move (a pawn of 9 to 14 on column 6 has no step,
// and the king has no mover), dontGlitch plays the first legal move in value
// order with the king last after which white can take neither the king nor
// the piece on its cell; then the first that keeps the king safe; only when
// every legal move leaves the king to white, the first.
TEST(TurnDriver, DontGlitchFallsBackOnTheFirstSafeLegalMove) {
    struct Case {
        const char* what;
        const char* pieces;
        const char* mover;
        const char* to;
    };
    const Case cases[] = {
        {"the king last: a pawn's step first", "blackking 6 5, blackpawn9 9 6", "black_pawn9", "row8col6"},
        // Row 5 is the first rook's; row 6 the second's up to the king, and
        // beyond it once the king has stepped there.
        {"the cells a rook attacks, the one behind the king too", "blackking 6 5, whiterook1 5 1, whiterook2 6 1",
         "black_king", "row7col4"},
        {"every cell attacked: the first legal one",
         "blackking 6 5, whiterook1 5 1, whiterook2 6 1, whitequeen0 7 1", "black_king", "row5col4"},
        // The pawn shields its king from the white rook on column 6: its
        // step would hand the king over, and the king steps off the column.
        {"not a step that opens a line onto the king", "blackking 11 6, blackpawn9 9 6, whiterook1 5 6",
         "black_king", "row10col5"},
    };
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(p->name) + ": " + k.what);
            ComputerBoard b(*p);
            b.put(std::string("whiteking 11 20, ") + k.pieces);
            Controller& c = b.c();
            scheduleReply(c);
            b.game().engine().log().drain();
            EXPECT_TRUE(b.run(dontGlitch));
            EXPECT_EQ(c.position.thisturn(), 1);
            EXPECT_FALSE(c.move.isValid);
            EXPECT_EQ(field(c, "highLightMarker4"), k.to);
            EXPECT_TRUE(b.game().engine().log().contains(
                std::string("the computer found no move by its stages and plays its first legal one: ") + k.mover +
                " to " + k.to));
            // Only the Infinity fallback cancels the retries after its move.
            EXPECT_EQ(pending(b.game()).size(), p->infinity() ? 1u : 3u);
        }
}

// On random positions where only the black king can move: the fallback's
// trials leave nothing behind but its one legal move, which lands on a safe
// cell whenever the king has one.
TEST(TurnDriver, TheFallbackPlaysOneLegalMoveAndASafeOneWhenThereIsOne) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        std::mt19937 rng(11);
        int safe = 0;
        for (int round = 0; round < 40; ++round) {
            ComputerBoard b(*p);
            Controller& c = b.c();
            scatter(c, rng);
            {
                Position::Edit board(c.position, c.engine.log());
                for (const PieceId& id : c.position.registry().declared())
                    if (id.side == Side::Black && id.kind != Kind::King) board.set(id, 0, 0, 0);
            }
            const PieceId king = b.id("blackking");
            const soak::Snapshot before = soak::snapshot(c);
            const std::string position0 = position(c);
            // The king's legal cells, and which of them are safe once it stands there.
            const std::vector<soak::Move> moves = soak::legalMoves(c, Side::Black);
            std::vector<ball::Cell> safeCells;
            for (const soak::Move& m : moves) {
                const bool attacked = b.run([&](Computer& k) { return attackedThere(k, king, {m.row, m.col}); });
                if (!attacked) safeCells.push_back({m.row, m.col});
                ASSERT_EQ(position(c), position0);  // registry, census, passed-over cell
            }
            if (moves.empty()) continue;
            ASSERT_TRUE(b.run(dontGlitch));
            const soak::Snapshot after = soak::snapshot(c);
            const auto move = soak::blackMove(c, before, after);
            ASSERT_TRUE(move);
            EXPECT_EQ(soak::invariantFault(c), "");
            soak::restore(c, before);
            EXPECT_TRUE(soak::acceptedByMoveCheck(c, move->piece, move->row, move->col));
            const bool landedSafe = std::find(safeCells.begin(), safeCells.end(), ball::Cell{move->row, move->col}) !=
                                    safeCells.end();
            EXPECT_EQ(landedSafe, !safeCells.empty()) << move->row << " " << move->col;
            safe += landedSafe;
        }
        EXPECT_GT(safe, 10);
    }
}

TEST(TurnDriver, OverRideToggles) {
    ComputerBoard b(profiles::singlePlayer);
    OverRide(b.c().computer);
    EXPECT_TRUE(b.c().computer.overRide);
    OverRide(b.c().computer);
    EXPECT_FALSE(b.c().computer.overRide);
}

}  // namespace
}  // namespace orb::test
