// The exposure tests: one walk over attacker orders kept as data.
#include <gtest/gtest.h>

#include "computer/exposure.h"
#include "fixture.h"

namespace orb::test {
namespace {

// One row of the table. `pieces` names them by key, as "whiteninja1", while `reported` is compared
// with the text of a field, which has an underscore: "white_ninja1".
struct OrderCase {
    const char* what;
    const Profile* profile;
    // The walk is given a kind and no number, so each row puts a single black piece of this kind
    // on the board.
    Kind tested;
    const char* pieces;
    const char* reported;  // the white piece left in `selected`
};

// Two white pieces can take the tested black piece; the attacker order of
// the test decides which one it reports.
const OrderCase kOrders[] = {
    {"queens: the ninja before the ghost", &profiles::singleInfinity, Kind::Queen,
     "blackqueen0 5 5, whiteninja1 3 3, whiteghost1 5 8", "white_ninja1"},
    {"genies: the ghost before the ninja", &profiles::singleInfinity, Kind::Genie,
     "blackgenie2 5 5, whiteninja1 3 3, whiteghost1 5 8", "white_ghost1"},
    {"rooks: the ninja before the ghost", &profiles::singleInfinity, Kind::Rook,
     "blackrook1 5 5, whiteninja1 3 3, whiteghost1 5 8", "white_ninja1"},
    {"king: a knight before the jester", &profiles::singleInfinity, Kind::King,
     "blackking 5 5, whiteknight2 6 7, whitejester1 6 8", "white_knight2"},
    {"king: the jester before a bishop", &profiles::singleInfinity, Kind::King,
     "blackking 5 5, whitebishop1 3 3, whitejester1 6 8", "white_jester1"},
    {"Classic rooks: a pawn before a knight", &profiles::singlePlayer, Kind::Rook,
     "blackrook2 5 5, whiteknight1 6 7, whitepawn3 6 6", "white_pawn3"},
    {"Classic rooks: a queen before the king", &profiles::singlePlayer, Kind::Rook,
     "blackrook2 5 5, whiteking 5 6, whitequeen4 8 5", "white_queen4"},
    {"Classic queens: a promoted slot like the starting queen", &profiles::singlePlayer, Kind::Queen,
     "blackqueen14 5 5, whiterook1 5 9", "white_rook1"},
};

TEST(ExposureTest, ReportsTheFirstAttackerInItsOrder) {
    for (const OrderCase& k : kOrders) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        // Adds only the kings a row leaves out: the rows testing the black king place it on (5, 5)
        // themselves and get just the white one, on (11, 20).
        b.putWithKings(k.pieces);
        Controller& c = b.c();
        // The white king is also what a walk that finds no attacker leaves in `selected`, so a row
        // reporting it would expect false. Every row here names another piece and so expects true.
        const bool expectDanger = std::string(k.reported) != "white_king";
        EXPECT_EQ(b.run([&](Computer& cp) { return exposed(cp, k.tested); }), expectDanger);
        EXPECT_EQ(c.computer.isDanger, expectDanger);
        // Even after a capture was found the verdict must be down again, or a later commit could
        // take the walk's trial for a legal move of the computer.
        EXPECT_FALSE(c.move.isValid);
        // The walk tries white's captures, yet the turn color must be black's again afterwards.
        EXPECT_EQ(c.move.turncolor, Side::Black);
        EXPECT_EQ(field(c, "selected"), k.reported);
    }
}

TEST(ExposureTest, WithNothingToTakeEndsOnTheWhiteKing) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 1 13, blackqueen0 5 5, whitepawn1 9 9");
    Controller& c = b.c();
    // An empty cell set beforehand: if it is still there after the walk, no trial has written a
    // target.
    c.move.selected2 = ball::Cell{3, 3};
    const PieceId caller{Side::Black, Kind::Queen, 14};  // a piece the test names, standing nowhere
    c.computer.selected3 = caller;
    EXPECT_FALSE(b.run([](Computer& k) { return exposed(k, Kind::Genie); }));  // no genie on the board
    EXPECT_EQ(field(c, "selected"), "white_king");
    EXPECT_EQ(field(c, "selected3"), "white_king");
    EXPECT_EQ(c.move.selected2, Aim(ball::Cell{3, 3}));  // no black piece was tried
    // The attacker's cell follows the last piece selected, here the white king on (11, 20),
    // although it threatens nothing.
    EXPECT_EQ(c.computer.attackerX, 11);
    EXPECT_EQ(c.computer.attackerY, 20);
    EXPECT_EQ(c.move.turncolor, Side::Black);
    EXPECT_FALSE(c.computer.isDanger);
    // The king's test leaves selected3 to its caller.
    c.computer.selected3 = caller;
    EXPECT_FALSE(b.run([](Computer& k) { return exposed(k, Kind::King); }));
    EXPECT_EQ(c.computer.selected3, caller);
    // Unlike the genie walk, this one had a piece to test, so the target moved from (3, 3) to the
    // black king's cell.
    EXPECT_EQ(field(c, "selected2"), "row1col13");
}

TEST(ExposureTest, PassesOverProtectedPiecesAndChangesNothing) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 1 13, blackghost1 5 5, whiterook2 5 9");
    Controller& c = b.c();
    const auto census = c.position.censusX();
    // The rook reaches the ghost along row 5, from column 9 to 5 with nothing between.
    EXPECT_TRUE(b.run([](Computer& k) { return exposed(k, Kind::Ghost); }));
    EXPECT_EQ(field(c, "selected"), "white_rook2");
    EXPECT_EQ(field(c, "selected2"), "row5col5");
    // Index 1 is the ghost's own number. The board stays the same, so the mark alone turns the
    // answer to false.
    c.computer.marks.protect[Kind::Ghost][1] = 1;
    EXPECT_FALSE(b.run([](Computer& k) { return exposed(k, Kind::Ghost); }));
    // Compared after both walks, the one that found a capture and the one that passed the ghost
    // over.
    EXPECT_EQ(c.position.censusX(), census);
    EXPECT_EQ(b.entry("blackghost1"), "1 5 5");
    EXPECT_EQ(b.entry("whiterook2"), "1 5 9");
}

TEST(ExposureTest, JudgesAConsideredMoveWrittenIntoTheRegistry) {
    ComputerBoard b(profiles::singlePlayer);
    // The black rook shields its king from the white rook; moving it away exposes the king.
    b.put("whiteking 11 20, blackking 5 3, blackrook1 5 6, whiterook1 5 9");
    Controller& c = b.c();
    EXPECT_FALSE(b.run([](Computer& k) { return exposed(k, Kind::King); }));
    {
        // While `t` lives the rook counts as standing on (8, 6), which opens row 5 from the white
        // rook on column 9 to the king on column 3.
        Trial t(c.position, b.id("blackrook1"), {8, 6}, std::nullopt, Trial::Blockers::PassOver);
        EXPECT_TRUE(b.run([](Computer& k) { return exposed(k, Kind::King); }));
        EXPECT_EQ(field(c, "selected"), "white_rook1");
    }
    // The trial ended with its scope and put the rook back on (5, 6), so the king is shielded
    // again.
    EXPECT_FALSE(b.run([](Computer& k) { return exposed(k, Kind::King); }));
}

}  // namespace
}  // namespace orb::test
