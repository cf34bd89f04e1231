// The exposure locks: one engine over a safety chain per kind.
#include <gtest/gtest.h>

#include <random>

#include "computer/locks.h"
#include "fixture.h"
#include "play/bookkeeping.h"

namespace orb::test {
namespace {

// Runs the computer's exposure lock, `reaction`, on small boards and checks both its answer and
// the state it leaves behind. A table gives single positions with the expected lock, danger and
// legality, and one loop plays each row on a fresh board. Two further tests cover a lock mark set
// beforehand and requests that are refused outright. The last one scatters pieces at random and
// demands that registry and census come back unchanged after each call. Marks outlive a call, so a
// test that reuses a board has to reset them between positions.
struct LockCase {
    const char* what;
    const Profile* profile;
    const char* pieces;  // the kings stand far off unless placed
    // Has to be among the names in `pieces`, since its id is looked up after they are placed.
    const char* mover;
    ball::Cell to;
    // Three separate results: an illegal move can still lock its piece, and a legal one can be
    // refused because of the lock.
    bool locked, danger, legal;
};

// Pieces are written as name, row, column. With the king on (5, 3), the pawn on (5, 6) and the
// rook on (5, 9), the step to (6, 6) empties the only cell that blocks row 5, so the pawn is
// locked although the step itself is legal. Most locked rows have a counterpart that changes just
// the piece behind the mover, which shows where that kind's chain ends. The last row repeats the
// rook's pole case with a pawn on (4, 3), which keeps the diagonal shut after the rook has left.
const LockCase kCases[] = {
    {"a step that exposes nothing", &profiles::singleInfinity, "blackpawn1 5 5, whiterook1 9 9", "blackpawn1",
     {5, 6}, false, false, true},
    {"a pawn that shields its king", &profiles::singleInfinity,
     "blackking 5 3, blackpawn1 5 6, whiterook1 5 9", "blackpawn1", {6, 6}, true, true, true},
    {"the pawn's chain ends with the knights", &profiles::singleInfinity,
     "blackknight1 5 3, blackpawn1 5 6, whiterook1 5 9", "blackpawn1", {6, 6}, true, true, true},
    {"no chain tests delegates", &profiles::singleInfinity, "blackdelegate1 5 3, blackpawn1 5 6, whiterook1 5 9",
     "blackpawn1", {6, 6}, false, false, true},
    {"a rook's chain stops at the queens", &profiles::singleInfinity,
     "blackghost1 5 3, blackrook1 5 6, whiterook1 5 9", "blackrook1", {8, 6}, false, false, true},
    {"a rook that shields a queen", &profiles::singleInfinity, "blackqueen3 5 3, blackrook1 5 6, whiterook1 5 9",
     "blackrook1", {8, 6}, true, true, true},
    {"a queen's chain stops at the genies", &profiles::singleInfinity,
     "blackqueen2 5 3, blackqueen0 5 6, whiterook1 5 9", "blackqueen0", {8, 6}, false, false, true},
    {"a genie's chain is the king's test alone", &profiles::singleInfinity,
     "blackqueen0 5 3, blackgenie1 5 6, whiterook1 5 9", "blackgenie1", {8, 6}, false, false, true},
    // The taken queen stays in the registry and on her cell while the chain runs.
    {"a counter-capture whose taken attacker still counts", &profiles::singleInfinity,
     "blackking 6 3, blackrook1 6 6, whitequeen0 6 9", "blackrook1", {6, 9}, true, true, true},
    {"a cell of another black piece", &profiles::singleInfinity, "blackrook1 5 5, blackpawn2 5 8", "blackrook1",
     {5, 8}, false, false, false},
    {"the piece's own cell", &profiles::singleInfinity, "blackrook1 5 5", "blackrook1", {5, 5}, false, false, false},
    {"an illegal move that exposes is still locked", &profiles::singleInfinity,
     "blackking 5 3, blackpawn1 5 6, whiterook1 5 9", "blackpawn1", {7, 7}, true, true, false},
    {"Classic: a rook that shields the queen", &profiles::singlePlayer,
     "blackqueen0 5 3, blackrook1 5 6, whiterook1 5 9", "blackrook1", {8, 6}, true, true, true},
    {"Classic: a queen's chain is the king's test alone", &profiles::singlePlayer,
     "blackrook1 5 3, blackqueen0 5 6, whiterook2 5 9", "blackqueen0", {8, 6}, false, false, true},
    {"Classic: a pawn's chain ends with the knights", &profiles::singlePlayer,
     "blackknight2 5 3, blackpawn4 5 6, whiterook2 5 9", "blackpawn4", {6, 6}, true, true, true},
    // White bishop 1 on (2, 18) reaches the king on (6, 1) over the north pole
    // but for the piece on (5, 2); the cell it leaves no longer blocks.
    {"a rook that shields its king over the pole", &profiles::singlePlayer,
     "blackking 6 1, blackrook1 5 2, whitebishop1 2 18", "blackrook1", {5, 1}, true, true, true},
    {"Infinity: a rook that shields its king over the pole", &profiles::singleInfinity,
     "blackking 6 1, blackrook1 5 2, whitebishop1 2 18", "blackrook1", {5, 1}, true, true, true},
    {"a pawn that shields its king over the pole", &profiles::singlePlayer,
     "blackking 6 1, blackpawn1 5 2, whitebishop1 2 18", "blackpawn1", {4, 2}, true, true, true},
    {"a knight that shields its king over the pole", &profiles::singleInfinity,
     "blackking 6 1, blackknight1 5 2, whitebishop1 2 18", "blackknight1", {7, 3}, true, true, true},
    {"a ghost that shields its king over the pole", &profiles::singleInfinity,
     "blackking 6 1, blackghost1 5 2, whitebishop1 2 18", "blackghost1", {5, 4}, true, true, true},
    // The queen's straight crossing: from (2, 17) over (1, 17) and (1, 5).
    {"a rook that shields its king from the queen's straight crossing", &profiles::singlePlayer,
     "blackking 2 5, blackrook1 1 5, whitequeen0 2 17", "blackrook1", {1, 4}, true, true, true},
    {"a step that stays off the pole line", &profiles::singlePlayer,
     "blackking 6 1, blackrook1 5 2, whitebishop1 2 18, blackpawn2 4 3", "blackrook1", {5, 1}, false, false, true},
};

TEST(ExposureLock, Cases) {
    for (const LockCase& t : kCases) {
        SCOPED_TRACE(t.what);
        ComputerBoard b(*t.profile);
        b.putWithKings(t.pieces);
        Controller& c = b.c();
        // Arbitrary marker values: the exposure test may use these fields while it runs, but the
        // caller must find 7 and 8 in them again.
        c.computer.attackerX = 7;
        c.computer.attackerY = 8;
        const std::string before = position(c);
        const PieceId mover = b.id(t.mover);
        const bool may = b.run([&](Computer& k) { return reaction(k, mover, t.to); });
        // The move is allowed only if both conditions hold. The pawn's move to (7, 7) fails on
        // both, the rook's onto the black pawn on legality alone.
        EXPECT_EQ(may, !t.locked && t.legal);
        EXPECT_EQ(lockMarked(c.computer, mover), t.locked);
        EXPECT_EQ(c.computer.isDanger, t.danger);
        EXPECT_EQ(c.move.isValid, t.legal);
        EXPECT_EQ(position(c), before);  // the entry, the census, movingX and movingY 0
        EXPECT_EQ(c.computer.attackerX, 7);
        EXPECT_EQ(c.computer.attackerY, 8);
        EXPECT_EQ(c.move.turncolor, Side::Black);
        // The move under test is the piece's move onto the cell.
        EXPECT_EQ(field(c, "selected"), objectName(c.profile, mover));
        // Checked for refused rows too, so the move under test stays recorded whatever the answer
        // was.
        EXPECT_EQ(field(c, "selected2"), cellName(t.to.row, t.to.col));
        EXPECT_EQ(c.move.tryPosition.row, t.to.row);
        EXPECT_EQ(c.move.tryPosition.col, t.to.col);
    }
}

// Same pieces and same step as the table's first row, which is allowed there, so the refusal here
// can come only from the mark.
TEST(ExposureLock, AMarkOfTheTurnStaysAndRefusesEveryCell) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackpawn1 5 5, whiterook1 9 9");
    Controller& c = b.c();
    const PieceId pawn = b.id("blackpawn1");
    c.computer.marks.locked[Kind::Pawn][1] = 1;  // a pin test found it earlier in the turn
    EXPECT_FALSE(b.run([&](Computer& k) { return reaction(k, pawn, {5, 6}); }));
    EXPECT_TRUE(lockMarked(c.computer, pawn));
    // An old mark refuses the move without reporting a new danger, and the move still counts as
    // legal.
    EXPECT_FALSE(c.computer.isDanger);
    EXPECT_TRUE(c.move.isValid);
}

TEST(ExposureLock, RefusesWhatIsNotAMoveOfAPieceOnTheBoard) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackrook1 5 5");
    Controller& c = b.c();
    // Starts as true so that a refusal that overwrote it with false would be noticed.
    c.computer.isDanger = true;
    const std::string before = position(c);
    for (const auto& [piece, to] : std::vector<std::pair<PieceId, ball::Cell>>{
             {b.id("blackrook1"), {13, 5}},                // off the board
             {b.id("blackrook2"), {5, 6}},                 // not on the board
             {{Side::Black, Kind::King, 0}, {1, 14}},      // the king has no lock
             {{Side::White, Kind::Rook, 1}, {5, 6}}}) {    // not a black piece
        // Set again for every request, because the refusal before it left the flag false.
        c.move.isValid = true;
        // The init captures give the structured bindings ordinary names, as a lambda could not
        // capture the bindings themselves before C++20.
        EXPECT_FALSE(b.run([&, moved = piece, cell = to](Computer& k) { return reaction(k, moved, cell); }));
        EXPECT_FALSE(c.move.isValid);
        EXPECT_TRUE(c.computer.isDanger);
        // A refused request must not leave a lock mark on any piece.
        EXPECT_EQ(locks(c), "");
        EXPECT_EQ(position(c), before);
    }
}

// Registry and census as they were after every lock, whatever it found.
TEST(ExposureLock, PutsThePositionBackOnEveryPath) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        // The fixed seed makes each run meet the same boards and targets, so a failure can be
        // repeated.
        std::mt19937 rng(11);
        RestoreRuns runs;
        int lockedCount = 0;
        for (int round = 0; round < 12; ++round) {
            // Without this, a piece locked in one round would still be marked in the next and be
            // refused on every cell of a board where it may be free.
            resetLockedPieces(c.computer);
            scatter(c, rng);
            // Taken after the scatter, so each round is compared with its own starting position.
            const soak::Snapshot entries = soak::snapshot(c);
            for (const PieceId& id : c.position.registry().declared()) {
                const Entry& e = *c.position.registry().at(id);
                // The lock accepts only black pieces other than the king that are on the board;
                // the rest would merely test the early refusal.
                if (id.side != Side::Black || id.kind == Kind::King || e.alive() != 1) continue;
                for (int i = 0; i < 4; ++i) {
                    // Rows fall in 1 to 12 and columns in 1 to 24; a draw of 23 gives row 12.
                    // Legality is not filtered, so occupied cells and the piece's own cell can
                    // come up as well. Braces evaluate left to right, which fixes the order of the
                    // two draws.
                    const ball::Cell to{static_cast<int>(rng() % 12) + 1, static_cast<int>(rng() % 24) + 1};
                    b.blackToMove();
                    // A lock never plays: its answer is not a move.
                    ASSERT_TRUE(runs(c, entries, [&] {
                        b.run([&](Computer& k) { return reaction(k, id, to); });
                        return false;
                    })) << objectName(*p, id) << " to " << cellName(to.row, to.col);
                }
                // Adds at most one per piece and round, however many of its four targets exposed
                // something, because the mark stays set once found.
                lockedCount += lockMarked(c.computer, id);
            }
        }
        // These two minimums keep the test from passing emptily: enough calls must have run, and
        // some of them must have gone down the path that sets a mark.
        EXPECT_GT(runs.quiet, 100);
        EXPECT_GT(lockedCount, 3);
    }
}

}  // namespace
}  // namespace orb::test
