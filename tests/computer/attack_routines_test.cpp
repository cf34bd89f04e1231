// The capture sequences that nothing schedules.
#include <gtest/gtest.h>

#include "computer/attack_routines.h"
#include "fixture.h"

namespace orb::test {
namespace {

// One board and the capture expected on it. `pieces` is a comma-separated list of name, row and
// column, and `at` is where the taker ends up; it is not read when `taker` is empty.
struct RoutineCase {
    const char* what;
    const Profile* profile;
    const char* routine;  // empty: HitList2
    const char* pieces;
    const char* taker;    // empty: no capture
    ball::Cell at;
};


// Several rows turn on order. In the first, rook 1 on (5, 3) could take the bishop on (5, 6), yet
// rook 4 takes the rook on (8, 6): the kind of target decides before the attacker's number. In the
// pawn row, both white pawns stand diagonally ahead of (5, 5), and pawn 2 on (6, 6) is taken
// before pawn 7 on (6, 4).
const RoutineCase kRoutines[] = {
    {"a stage comes before the attacker numbers", &profiles::singlePlayer, "attackingRook2",
     "blackrook1 5 3, whitebishop1 5 6, blackrook4 8 3, whiterook2 8 6", "blackrook4", {8, 6}},
    {"a rook takes a rook on an attacked cell that another covers", &profiles::singlePlayer, "attackingRook2",
     "blackrook1 5 3, whiterook2 5 6, whitepawn5 6 7, blackbishop1 4 5", "blackrook1", {5, 6}},
    {"not when only the attacker covers it", &profiles::singlePlayer, "attackingRook2",
     "blackrook1 5 3, whiterook2 5 6, whitepawn5 6 7", "", {}},
    {"after an uncovered attacked target, an unattacked one needs cover too", &profiles::singlePlayer,
     "attackingRook2", "blackrook1 5 3, whiterook1 5 6, whitepawn5 6 7, whiterook2 9 3", "", {}},
    {"a queen takes an attacked queen near the white king", &profiles::singlePlayer, "attackingQueen2",
     "blackqueen0 5 3, whitequeen0 9 3, whiteking 11 4, whitepawn1 10 4", "blackqueen0", {9, 3}},
    {"not across the column seam from the king", &profiles::singlePlayer, "attackingQueen2",
     "blackqueen0 5 1, whitequeen0 9 1, whiteking 11 24, whitepawn1 10 2", "", {}},
    {"the king takes only on an unattacked cell", &profiles::singlePlayer, "attackingKing2",
     "blackking 5 5, whiteknight1 5 6, whitepawn1 6 7", "", {}},
    {"a pawn takes the first pawn it can", &profiles::singlePlayer, "attackingPawn2",
     "blackpawn3 5 5, whitepawn7 6 4, whitepawn2 6 6, whitebishop1 8 8", "blackpawn3", {6, 6}},
    {"a pawn takes the white king before a queen", &profiles::singlePlayer, "attackingPawn1",
     "blackpawn3 5 5, whitequeen1 6 4, whiteking 6 6", "blackpawn3", {6, 6}},
    {"Infinity: genies are neither attackers nor targets", &profiles::singleInfinity, "",
     "blackgenie1 5 3, whitegenie1 5 5, blackrook1 7 7, whiteghost1 7 9", "", {}},
};

TEST(AttackRoutines, Cases) {
    for (const RoutineCase& k : kRoutines) {
        SCOPED_TRACE(k.what);
        // A new board for each case, so no flag or mark carries over from the case before.
        ComputerBoard b(*k.profile);
        b.putWithKings(k.pieces);
        const std::string routine = k.routine;
        const bool moved = b.run([&](Computer& cp) { return routine.empty() ? HitList2(cp) : attackingRoutine(cp, routine); });
        // The return value must tell whether a capture was played, since the checks below depend
        // on it.
        EXPECT_EQ(moved, std::string(k.taker) != "");
        if (moved) {
            // An entry reads alive, row, column: rook 4 after taking on (8, 6) gives "1 8 6".
            EXPECT_EQ(b.entry(k.taker), "1 " + std::to_string(k.at.row) + " " + std::to_string(k.at.col));
            EXPECT_TRUE(b.c().move.isValid);
            // A played capture also passes the turn: 1 is the value a new game starts with, white
            // to move.
            EXPECT_EQ(b.c().position.thisturn(), 1);
        }
    }
}

// The victim's kind outranks the knight's number, both for the king over a queen and for a queen
// over a rook.
TEST(KnightPriorityKill, TheKingFirstThenQueensRooksAndBishopsByPlainJumps) {
    struct Case {
        const char* what;
        const char* pieces;
        const char* taker;
        ball::Cell at;
    };
    // In the first case knight 1 could jump from (3, 3) to the queen on (4, 5), but knight 2 goes
    // from (5, 10) to the king on (6, 12). In the last, (5, 23) to (6, 1) would be one row and two
    // columns if columns wrapped; the plain offset gives column 25, so nothing is played.
    const Case cases[] = {
        {"knight 2 takes the king although knight 1 could take a queen",
         "blackknight1 3 3, whitequeen2 4 5, blackknight2 5 10, whiteking 6 12", "blackknight2", {6, 12}},
        {"a queen of knight 3 before a rook of knight 1",
         "blackknight1 3 3, whiterook1 4 5, blackknight3 8 8, whitequeen4 9 10", "blackknight3", {9, 10}},
        {"no jump across the column seam", "blackknight1 5 23, whitequeen0 6 1", "", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(profiles::singlePlayer);
        b.putWithKings(k.pieces);
        const bool moved = b.run(knightPriorityKill);
        EXPECT_EQ(moved, std::string(k.taker) != "");
        // With no capture expected, `taker` is empty and names no piece to look up.
        if (moved) {
            EXPECT_EQ(b.entry(k.taker), "1 " + std::to_string(k.at.row) + " " + std::to_string(k.at.col));
        }
    }
}

}  // namespace
}  // namespace orb::test
