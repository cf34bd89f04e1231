// The hit lists: one walk over tables of attacker blocks.
#include <gtest/gtest.h>

#include <random>

#include "computer/hit_lists.h"
#include "fixture.h"

namespace orb::test {
namespace {

// Runs the capture lists through hitList and checks both what they play and what they leave
// behind. The first test is driven by a table: a row places pieces, names a list and a target
// number, and states the expected taker, its cell and the lock marks. The second scatters pieces
// at random and requires a list that plays nothing to hand the position back unchanged. Both drive
// hitList through a ComputerBoard and share the computer's state, so the any-cost flag has to be
// set before the run, and turn and flags put back wherever one board serves several runs.
struct ListCase {
    const char* what;
    const Profile* profile;
    // Looked up among the tables of this row's own profile, so the same name can stand for
    // different rules in the two profiles.
    const char* list;
    // 20 walks the whole list, while a smaller number picks one target: with white pawns 2 and 5
    // both capturable by the same black pawn, 5 takes the one on (6, 6) and 20 the one on (6, 4).
    // 15 matches no queen, and nothing is played.
    int jag;
    // When true, a capture that would be refused as pinned is played and leaves no lock mark; the
    // king's attacked first target still ends the list.
    bool anyCost;        // kingUltraDanger
    const char* pieces;  // the kings stand far off unless placed
    const char* taker;   // "": no capture
    // Where the taker must stand afterwards; left empty and not read when no capture is expected.
    ball::Cell at;
    // Compared as one whole string, so order counts and an extra mark fails the case. Marks can
    // stand beside a successful capture: in "pawn2 ghost1" the pawn was refused before the ghost
    // took.
    const char* locks;   // the lock marks set afterwards: "rook1 king"
};

// Many rows differ from a neighbour in one detail, which is the rule under test; change such rows
// together. The white king on column 10 makes a queen on column 12 near, but one on column 13 not.
// The pinned rook on (5, 14) stands between the white rook on (2, 14) and the genie on (8, 14), so
// taking along row 5 would open column 14.
const ListCase kCases[] = {
    // Infinity, genies and queens.
    {"the jester comes before the bishops", &profiles::singleInfinity, "hitListGenie", 20, false,
     "whitegenie1 5 10, blackjester1 6 13, blackbishop1 7 12", "blackjester1", {5, 10}, ""},
    {"the rooks come before the ghost", &profiles::singleInfinity, "hitListGenie", 20, false,
     "whitegenie1 5 10, blackrook1 5 14, blackghost1 5 7", "blackrook1", {5, 10}, ""},
    {"a pawn takes a queen that white defends", &profiles::singleInfinity, "hitListQueens", 20, false,
     "whitequeen0 6 6, whiterook1 6 10, blackpawn1 5 5", "blackpawn1", {6, 6}, ""},
    {"a rook whose capture leaves a genie capturable is pinned", &profiles::singleInfinity, "hitListQueens", 20,
     false, "whitequeen0 5 10, blackrook1 5 14, blackgenie1 8 14, whiterook2 2 14", "", {}, "rook1"},
    {"at any cost the pinned rook takes, unmarked", &profiles::singleInfinity, "hitListQueens", 20, true,
     "whitequeen0 5 10, blackrook1 5 14, blackgenie1 8 14, whiterook2 2 14", "blackrook1", {5, 10}, ""},
    {"a queen refused an attacked queen goes on to the next", &profiles::singleInfinity, "hitListQueens", 20, false,
     "blackqueen0 5 3, whitequeen0 5 6, whiterook1 5 9, whitequeen2 9 3", "blackqueen0", {9, 3}, ""},
    {"an attacked queen near the white king is taken", &profiles::singleInfinity, "hitListQueens", 20, false,
     "whiteking 5 10, blackqueen0 7 5, whitequeen0 7 12, whiterook1 7 16", "blackqueen0", {7, 12}, ""},
    {"one column farther is not near", &profiles::singleInfinity, "hitListQueens", 20, false,
     "whiteking 5 10, blackqueen0 7 6, whitequeen0 7 13, whiterook1 7 17", "", {}, ""},
    {"the king takes a genie whatever else it leaves", &profiles::singleInfinity, "hitListGenie", 20, false,
     "blackking 5 5, whitegenie1 5 6, blackgenie2 8 5, whiterook2 2 5", "blackking", {5, 6}, ""},
    {"a target number outside the list does nothing", &profiles::singleInfinity, "hitListQueens", 15, false,
     "whitequeen0 6 6, blackpawn1 5 5", "", {}, ""},
    // Infinity, the rook tier.
    {"the ghost gives up an attacked, uncovered cell before any pin test", &profiles::singleInfinity, "hitListRook",
     20, false, "whiterook1 5 8, blackghost1 5 5, whitepawn3 6 9, blackking 8 5, whitequeen0 2 5", "", {}, ""},
    // The covering pawn, tried first, is pinned: the white queen can take the ghost.
    {"with cover the ghost takes, and its pin test marks it", &profiles::singleInfinity, "hitListRook", 20, false,
     "whiterook1 5 8, blackghost1 5 5, whitepawn3 6 9, blackqueen0 8 5, whitequeen0 2 5, blackpawn2 4 7",
     "blackghost1", {5, 8}, "pawn2 ghost1"},
    // The same ghost shields the king: once it has taken, the queen takes the king.
    {"a covered capture that opens a line onto the king is given up", &profiles::singleInfinity, "hitListRook", 20,
     false, "whiterook1 5 8, blackghost1 5 5, whitepawn3 6 9, blackking 8 5, whitequeen0 2 5, blackpawn2 4 7", "",
     {}, "pawn2 ghost1"},
    // The cell tests judge the capture made: the ghost's body no longer holds
    // off the queen's cover behind it, nor the king's a white rook.
    {"the ghost takes where the queen behind it covers it", &profiles::singleInfinity, "hitListRook", 20, false,
     "blackghost1 6 4, whiterook1 6 8, whitepawn1 7 9, blackqueen0 6 2", "blackghost1", {6, 8}, "ghost1"},
    {"the king's target on a line the king hid ends the list", &profiles::singleInfinity, "hitListRook", 1, false,
     "whiteking 11 22, whiterook1 6 6, whiterook2 6 2, blackking 6 5", "", {}, ""},
    // Infinity, bishops: the pawns' chain ends with the knights, the knights' does not.
    {"a pawn that leaves a knight capturable gives up, a knight takes", &profiles::singleInfinity, "hitListBishop",
     20, false, "whitebishop1 6 6, whitepawn3 7 7, blackpawn1 5 5, blackknight1 8 7, whiterook2 8 1", "blackknight1",
     {6, 6}, "pawn1"},
    // Infinity, knights: the matador twice.
    {"the pinned matador takes later by the covered-cell rule", &profiles::singleInfinity, "hitListKnight", 20, false,
     "whiteknight1 5 7, blackmatador1 5 5, blackqueen0 8 5, whitequeen0 2 5", "blackmatador1", {5, 7}, "matador1"},
    {"but not when it shields the king", &profiles::singleInfinity, "hitListKnight", 20, false,
     "whiteknight1 5 7, blackmatador1 5 5, blackking 8 5, whitequeen0 2 5", "", {}, "matador1"},
    // Infinity, pawns and delegates.
    {"a delegate takes a pawn on an attacked cell", &profiles::singleInfinity, "hitListPawn", 20, false,
     "whitepawn1 5 6, whiterook1 5 10, blackdelegate1 5 5", "blackdelegate1", {5, 6}, ""},
    // Classic.
    {"the starting queen before a promoted one", &profiles::singlePlayer, "hitListQueens", 20, false,
     "blackpawn1 5 5, whitequeen0 6 6, whitequeen5 6 4", "blackpawn1", {6, 6}, ""},
    {"a rook takes a rook on an attacked cell the king covers", &profiles::singlePlayer, "hitListRook", 20, false,
     "blackrook1 5 3, whiterook2 5 6, whitepawn5 6 7, blackking 4 6", "blackrook1", {5, 6}, ""},
    {"a queen refuses it, and the king's attacked target ends the list", &profiles::singlePlayer, "hitListRook", 20,
     false, "blackqueen0 5 3, whiterook2 5 6, whitepawn5 6 7, blackking 4 6", "", {}, ""},
    {"a refused rook is not tried against the next target", &profiles::singlePlayer, "hitListRook", 20, false,
     "blackrook1 5 3, whiterook2 5 6, whitepawn5 6 7, whiterook3 9 3", "", {}, ""},
    {"the king's attacked first target ends the list at any cost too", &profiles::singlePlayer, "hitListBishop", 20,
     true, "blackking 5 5, whitebishop1 5 6, whiterook1 5 10, whitebishop2 6 5", "", {}, ""},
    {"one target by its number", &profiles::singlePlayer, "hitListPawn", 5, false,
     "blackpawn1 5 5, whitepawn2 6 4, whitepawn5 6 6", "blackpawn1", {6, 6}, ""},
    {"all targets in ascending number", &profiles::singlePlayer, "hitListPawn", 20, false,
     "blackpawn1 5 5, whitepawn2 6 4, whitepawn5 6 6", "blackpawn1", {6, 4}, ""},
};

// The result refers into the tables that hitLists returns, so it relies on them outliving this
// call.
const HitListTable& listNamed(const Profile& p, std::string_view name) {
    for (const HitListTable& l : hitLists(p))
        if (l.name == name) return l;
    // Throwing matters because a misspelled name could otherwise look like a list that plays
    // nothing, which many rows expect.
    throw std::runtime_error("no list " + std::string(name));
}

TEST(HitLists, Cases) {
    for (const ListCase& k : kCases) {
        SCOPED_TRACE(k.what);
        // A new board for each row keeps lock marks and flags of one case out of the next.
        ComputerBoard b(*k.profile);
        b.putWithKings(k.pieces);
        Controller& c = b.c();
        c.computer.kingUltraDanger = k.anyCost;
        const HitListTable& list = listNamed(*k.profile, k.list);
        const bool moved = b.run([&](Computer& cp) { return hitList(cp, list, k.jag); });
        // The conversion to std::string makes this compare text; two char pointers would compare
        // addresses.
        const bool capture = std::string(k.taker) != "";
        EXPECT_EQ(moved, capture);
        EXPECT_EQ(c.computer.alreadyMoved, capture);
        if (capture) {
            // The entry reads as alive flag, row, column: a jester that took on (5, 10) gives "1 5
            // 10".
            EXPECT_EQ(b.entry(k.taker), "1 " + std::to_string(k.at.row) + " " + std::to_string(k.at.col));
            EXPECT_TRUE(c.move.isValid);
            EXPECT_EQ(c.position.thisturn(), 1);
        } else {
            // A trial that met danger must not leave the flag raised once the list has given up.
            EXPECT_FALSE(c.computer.isDanger);
        }
        // Checked with and without a capture, since pieces refused earlier keep their marks either
        // way.
        EXPECT_EQ(locks(c), k.locks);
        EXPECT_EQ(c.position.movingX(), 0);
        EXPECT_EQ(c.position.movingY(), 0);
    }
}

TEST(HitLists, AListThatPlaysNothingLeavesThePositionAsItFoundIt) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        // The fixed seed repeats the same number sequence in every run, which the minimum counts
        // at the end depend on.
        std::mt19937 rng(5);
        RestoreRuns runs;
        int pinned = 0;
        for (int round = 0; round < 40; ++round) {
            scatter(c, rng);
            // Taken once per round: every list of the round is measured against this same
            // position.
            const soak::Snapshot entries = soak::snapshot(c);
            for (const HitListTable& list : hitLists(*p)) {
                b.blackToMove();
                // True in rounds 0, 4, 8 and so on, ten of the 40, so both modes are covered.
                c.computer.kingUltraDanger = round % 4 == 0;
                // A capture by the previous list would have left this set.
                c.computer.alreadyMoved = false;
                // Marks are not cleared between lists here, so only a change during this run can
                // show a new pin.
                const std::string marksBefore = locks(c);
                // An assertion, not an expectation: after a failed restore the following lists
                // would start from a wrong position.
                ASSERT_TRUE(runs(c, entries, [&] {
                    const bool moved = b.run([&](Computer& cp) { return hitList(cp, list, 20); });
                    // A pin test found danger and put the capture back.
                    pinned += !moved && locks(c) != marksBefore;
                    return moved;
                })) << list.name;
            }
        }
        // These minimums keep the test from passing emptily, when hardly any list stayed quiet or
        // no pin test ever had a capture to put back.
        EXPECT_GT(runs.quiet, 40);
        EXPECT_GT(pinned, 5);
    }
}

}  // namespace
}  // namespace orb::test
