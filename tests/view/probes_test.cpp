// The highlighting's probes of a cell: checkForOwn (a piece of the selected
// piece's colour) and checkForOther (a piece of the other colour), each
// returning its answer for the cell it is given.
#include <gtest/gtest.h>

#include "rules/board_fixture.h"
#include "view/scan.h"

namespace orb::test {
namespace {

using highlight::Scan;

Scan scanOf(Controller& c) { return Scan(c.position, c.move.chosenPiece, c.move.currentPosition, c.probes, c.scene); }
bool own(Controller& c, Cell at) { return scanOf(c).checkForOwn(at); }

bool other(Controller& c, Cell at) { return scanOf(c).checkForOther(at); }

TEST(Probes, OwnReportsTheSelectedColourAndOtherTheOtherColour) {
    for (const Profile* p : kAll) {
        Board b(*p);
        b.place({Side::White, Kind::Rook, 1}, {5, 5});
        b.place({Side::White, Kind::Pawn, 2}, {5, 6});
        b.place({Side::Black, Kind::Knight, 1}, {6, 6});
        b.c.move.chosenPiece = PieceId{Side::White, Kind::Rook, 1};
        b.c.move.turncolor = Side::White;
        EXPECT_TRUE(own(b.c, {5, 5})) << p->name;  // its own cell
        EXPECT_TRUE(own(b.c, {5, 6}));
        EXPECT_FALSE(own(b.c, {6, 6}));
        EXPECT_FALSE(own(b.c, {5, 7}));
        EXPECT_FALSE(own(b.c, {6, 5}));  // its column, another row
        EXPECT_TRUE(other(b.c, {6, 6}));
        EXPECT_FALSE(other(b.c, {5, 6}));
        // A piece of the side not to move selected: judged from its own side,
        // whichever side is to move.
        b.c.move.chosenPiece = PieceId{Side::Black, Kind::Knight, 1};
        for (Side turn : kSides) {
            b.c.move.turncolor = turn;
            EXPECT_TRUE(own(b.c, {6, 6})) << sideWord(turn);
            EXPECT_FALSE(own(b.c, {5, 5})) << sideWord(turn);
            EXPECT_TRUE(other(b.c, {5, 5})) << sideWord(turn);
            EXPECT_FALSE(other(b.c, {6, 6})) << sideWord(turn);
        }
        // No piece loaded: nothing is reported.
        b.c.move.chosenPiece.reset();
        b.c.move.turncolor = std::nullopt;
        EXPECT_FALSE(own(b.c, {5, 5}));
        EXPECT_FALSE(other(b.c, {5, 5}));
        EXPECT_FALSE(other(b.c, {6, 6}));
    }
}

TEST(Probes, APromotedPieceIsReportedThroughItsNewSlot) {
    Board b(profiles::singleInfinity);
    b.c.move.chosenPiece = PieceId{Side::White, Kind::Queen, 3};
    Position::Edit(b.c.position, b.c.engine.log()).set({Side::White, Kind::Pawn, 3}, 0, 1200, 1200);
    b.place({Side::White, Kind::Queen, 3}, {12, 4});
    Position::Edit(b.c.position, b.c.engine.log()).set({Side::White, Kind::Delegate, 2}, 0, 0, 0);
    b.place({Side::White, Kind::Genie, 2}, {1, 8});
    EXPECT_TRUE(own(b.c, {12, 4}));
    EXPECT_TRUE(own(b.c, {1, 8}));
    EXPECT_FALSE(own(b.c, {0, 0}));
}

}  // namespace
}  // namespace orb::test
