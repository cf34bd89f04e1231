// The block searches: one engine over member tables and the threatened kinds' chains.
#include <gtest/gtest.h>

#include <random>

#include "computer/block_search.h"
#include "fixture.h"
#include "play/bookkeeping.h"

namespace orb::test {
namespace {

using K = Kind;
using L = Lastresort;

// One position, the kind under threat (`guessWhom`), the kind asked to step in (`member`), and the
// move that must come out. `at` is read only when `mover` names a piece.
struct BlockCase {
    const char* what;
    const Profile* profile;
    Kind guessWhom;
    L member;
    const char* pieces;  // the kings stand far off unless placed
    const char* locked;  // a piece locked earlier in the turn: "blackpawn2", or ""
    const char* mover;   // "": no move
    ball::Cell at;
};

// The black king on (2, 2) and a white bishop on (8, 8): the diagonal between
// them is the line to block.
const BlockCase kCases[] = {
    {"a pawn's step along its row comes first", &profiles::singleInfinity, K::King, L::Pawn,
     "blackking 2 2, whitebishop1 8 8, blackpawn3 4 3", "", "blackpawn3", {4, 4}},
    {"every candidate of pawn 2 before any of pawn 3", &profiles::singleInfinity, K::King, L::Pawn,
     "blackking 2 2, whitebishop1 8 8, blackpawn3 4 3, blackpawn2 6 5", "", "blackpawn2", {6, 6}},
    {"a locked pawn is never moved", &profiles::singleInfinity, K::King, L::Pawn,
     "blackking 2 2, whitebishop1 8 8, blackpawn3 4 3, blackpawn2 6 5", "blackpawn2", "blackpawn3", {4, 4}},
    // The black king on (5, 2) and a white rook on (5, 9): a row to block.
    {"a pawn steps toward row 1 as toward row 12", &profiles::singlePlayer, K::King, L::Pawn,
     "blackking 5 2, whiterook1 5 9, blackpawn1 6 4", "", "blackpawn1", {5, 4}},
    {"a pawn never captures", &profiles::singleInfinity, K::King, L::Pawn,
     "blackking 5 2, whiterook1 5 9, blackpawn1 5 10", "", "", {}},
    {"a rook's whole first line before its second", &profiles::singleInfinity, K::King, L::Rook,
     "blackking 2 2, whitebishop1 8 8, blackrook1 6 2", "", "blackrook1", {6, 6}},
    // The taken bishop is judged still on its cell: its capture is refused.
    {"the attacker's capture does not count as a block", &profiles::singlePlayer, K::King, L::Rook,
     "blackking 2 2, whitebishop1 8 8, blackrook1 8 3", "", "blackrook1", {3, 3}},
    {"a knight leaps into the line", &profiles::singleInfinity, K::King, L::Knight,
     "blackking 2 2, whitebishop1 8 8, blackknight1 6 3", "", "blackknight1", {5, 5}},
    {"the jester leaps into the line", &profiles::singleInfinity, K::King, L::Jester,
     "blackking 2 2, whitebishop1 8 8, blackjester1 4 8", "", "blackjester1", {5, 5}},
    {"the matador moves only straight", &profiles::singleInfinity, K::King, L::Matador,
     "blackking 2 2, whitebishop1 8 8, blackmatador1 4 5", "", "blackmatador1", {4, 4}},
    {"the matador reaches two cells, no more", &profiles::singleInfinity, K::King, L::Matador,
     "blackking 2 2, whitebishop1 8 8, blackmatador1 4 7", "", "", {}},
    {"the starting queen before a promoted one", &profiles::singleInfinity, K::King, L::Queen1,
     "blackking 2 2, whitebishop1 8 8, blackqueen4 3 7, blackqueen0 5 10", "", "blackqueen0", {5, 5}},
    {"a genie along a diagonal", &profiles::singleInfinity, K::King, L::Genie2,
     "blackking 2 2, whitebishop1 8 8, blackgenie3 3 7", "", "blackgenie3", {5, 5}},
    // Plain offsets: no step over the column seam.
    {"no candidate over the seam", &profiles::singleInfinity, K::King, L::Pawn,
     "blackking 2 23, whiterook1 2 17, blackpawn1 3 24", "", "", {}},
    // The threatened kinds.
    {"with the king threatened only the king is judged", &profiles::singleInfinity, K::King, L::Pawn,
     "blackking 2 2, whitebishop1 8 8, blackpawn3 4 3, blackqueen0 4 10, whiterook1 9 10", "", "blackpawn3", {4, 4}},
    {"with a queen threatened the queens are judged too", &profiles::singleInfinity, K::Queen, L::Pawn,
     "blackking 2 2, whitebishop1 8 8, blackpawn3 4 3, blackqueen0 4 10, whiterook1 9 10", "", "", {}},
    {"with a genie threatened the queens are not", &profiles::singleInfinity, K::Genie, L::Pawn,
     "blackking 2 2, whitebishop1 8 8, blackpawn3 4 3, blackqueen0 4 10, whiterook1 9 10", "", "blackpawn3", {4, 4}},
    {"a kind's chain runs up to the king", &profiles::singleInfinity, K::Rook, L::Knight,
     "blackking 2 2, whitebishop1 8 8, blackknight1 6 3", "", "blackknight1", {5, 5}},
    {"a kind the member does not know plays nothing", &profiles::singleInfinity, K::Knight, L::Knight,
     "blackking 2 2, whitebishop1 8 8, blackknight1 6 3", "", "", {}},
    {"Classic: the queens' chain is the king's alone", &profiles::singlePlayer, K::Queen, L::Queen1,
     "blackking 2 2, whitebishop1 8 8, blackqueen0 5 10", "", "", {}},
    {"an Infinity member has no Classic pieces", &profiles::singlePlayer, K::King, L::Delegate,
     "blackking 2 2, whitebishop1 8 8", "", "", {}},
};

// Runs each case on its own board and checks both outcomes: a block must be played completely,
// with flags and turn updated, and a search that finds none must leave the position alone.
TEST(BlockSearch, Cases) {
    for (const BlockCase& t : kCases) {
        SCOPED_TRACE(t.what);
        ComputerBoard b(*t.profile);
        b.putWithKings(t.pieces);
        Controller& c = b.c();
        // A lock is a 1 at the piece's number in the table of its kind. "blackpawn2" sets entry 2
        // for pawns, so the search passes over pawn 2 on (6, 5) and plays pawn 3 from (4, 3) to
        // (4, 4).
        if (std::string(t.locked) != "") {
            const PieceId id = b.id(t.locked);
            c.computer.marks.locked[id.kind][static_cast<size_t>(id.n)] = 1;
        }
        // Must be set before the search, which reads it to decide which pieces have to be out of
        // danger after a candidate. With the queen on (4, 10) facing a rook on (9, 10), the pawn
        // step to (4, 4) is played for King but refused for Queen, because it leaves the queen
        // attacked.
        c.computer.guessWhom = t.guessWhom;
        // Taken after the pieces and the lock are in place, so that a later difference can come
        // only from the search.
        const std::string before = position(c);
        const bool moved = b.run([&](Computer& k) { return lastresort(k, t.member); });
        const bool expected = std::string(t.mover) != "";
        EXPECT_EQ(moved, expected);
        // The flag has to agree with the return value in both outcomes.
        EXPECT_EQ(c.computer.alreadyMoved, expected);
        if (expected) {
            EXPECT_EQ(b.entry(t.mover), "1 " + std::to_string(t.at.row) + " " + std::to_string(t.at.col));
            EXPECT_TRUE(c.move.isValid);
            // A block that was played leaves no danger behind from the candidates judged on the
            // way.
            EXPECT_FALSE(c.computer.isDanger);
            EXPECT_EQ(c.position.thisturn(), 1);
        } else {
            EXPECT_EQ(position(c), before);
        }
        // The search reads the threatened kind but leaves it as the caller set it, whether or not
        // it moved.
        EXPECT_EQ(c.computer.guessWhom, t.guessWhom);
    }
}

// Nothing attacks the king here, so the rook's capture from (5, 3) to (5, 4) is accepted, unlike
// the refused capture of the attacking bishop in the table above. The taken pawn's entry becomes
// all zeros.
TEST(BlockSearch, ACaptureLeavesTheTakenPieceOffTheBoard) {
    ComputerBoard b(profiles::singlePlayer);
    b.putWithKings("blackking 2 2, blackrook1 5 3, whitepawn2 5 4");
    b.c().computer.guessWhom = Kind::King;
    EXPECT_TRUE(b.run([](Computer& k) { return lastresort(k, L::Rook); }));
    EXPECT_EQ(b.entry("blackrook1"), "1 5 4");
    EXPECT_EQ(b.entry("whitepawn2"), "0 0 0");
}

// Knight 2 on (6, 3) could leap to (5, 5) and block, but it is locked and no other black knight
// was placed, so there is no candidate to try.
TEST(BlockSearch, ASearchWithNoPieceChangesNoField) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackking 2 2, whitebishop1 8 8, blackknight2 6 3");
    Controller& c = b.c();
    c.computer.marks.locked[Kind::Knight][2] = 1;
    c.computer.guessWhom = Kind::King;
    // The fields get recognisable values beforehand, so that any write shows. `isDanger` starts
    // true because a played block ends with it false, and queen 14 stands for a selection the
    // search would not make itself.
    c.move.isValid = true;
    c.computer.isDanger = true;
    const PieceId before{Side::White, Kind::Queen, 14};
    c.move.selected = before;
    c.move.selected2 = ball::Cell{3, 3};
    EXPECT_FALSE(b.run([](Computer& k) { return lastresort(k, L::Knight); }));
    EXPECT_TRUE(c.move.isValid);
    EXPECT_TRUE(c.computer.isDanger);
    EXPECT_EQ(c.move.selected, before);
    EXPECT_EQ(c.move.selected2, Aim(ball::Cell{3, 3}));
}

// `guessWhom` is not set here beforehand: the step has to write it from its own argument.
TEST(BlockSearch, TheBlockStepNamesTheKindAndStopsAtTheFirstMember) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackking 2 2, whitebishop1 8 8, blackknight1 6 3, blackrook1 4 1");
    Controller& c = b.c();
    // Order matters. No black pawn was placed, so the rook is next and goes from (4, 1) to (4, 4);
    // the knight could still reach (5, 5), but must stay on (6, 3).
    const Lastresort members[] = {L::Pawn, L::Rook, L::Knight};
    EXPECT_TRUE(b.run([&](Computer& k) { return blockStep(k, Kind::King, members); }));
    EXPECT_EQ(c.computer.guessWhom, Kind::King);
    EXPECT_EQ(b.entry("blackrook1"), "1 4 4");
    EXPECT_EQ(b.entry("blackknight1"), "1 6 3");
}

// Registry and census as they were after every search that played nothing.
TEST(BlockSearch, ASearchThatPlaysNothingLeavesThePositionAsItFoundIt) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        // A fixed seed gives the same sequence of boards on every run, so a failure can be
        // repeated.
        std::mt19937 rng(3);
        // Created inside the profile loop, so the counts checked at the end hold for each profile
        // separately.
        RestoreRuns runs;
        for (int round = 0; round < 30; ++round) {
            // Locks from the previous round would take pieces out of the search on the new board.
            resetLockedPieces(c.computer);
            scatter(c, rng);
            // The reference for all searches of this round, taken once the pieces are scattered.
            const soak::Snapshot entries = soak::snapshot(c);
            // Every member with a few threatened kinds.
            for (const LastresortName& m : lastresortNames(*p))
                for (Kind word : {Kind::King, Kind::Queen, Kind::Rook, Kind::Knight}) {
                    // The turn, the moved flag, the passed-over cell and the threatened kind are
                    // set again before each search, because the one before may have played a move
                    // and changed them.
                    b.blackToMove();
                    c.computer.alreadyMoved = false;
                    c.position.clearPassOver();
                    c.computer.guessWhom = word;
                    ASSERT_TRUE(runs(c, entries, [&] { return b.run([&](Computer& k) { return lastresort(k, m.member); }); }))
                        << m.name << " " << kindWord(word);
                }
        }
        // Guards against an empty success: each profile needs more than 100 searches that played
        // nothing, and more than 5 that moved, so that both outcomes were really met.
        EXPECT_GT(runs.quiet, 100);
        EXPECT_GT(runs.moved, 5);
    }
}

}  // namespace
}  // namespace orb::test
