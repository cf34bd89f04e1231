/*
 * Checks which cells light up when a piece is selected. Most tests describe a position as text,
 * let setUp place it on a SceneBoard, run the whole highlight or one step of it, and compare the
 * cells found lit with a list. Others hold the lit cells against those where a click is accepted,
 * so that highlight and move check cannot drift apart. The rest look at what a selection leaves
 * behind: the record of straight cells, the shaders and the log. Cells are row,column; over a pole
 * a column goes on twelve columns further round.
 */
#include <gtest/gtest.h>

#include "support/board.h"
#include "support/click.h"
#include "view/destinations.h"
#include "view/highlight.h"
#include "view/pole_rays.h"

namespace orb {
namespace {

using test::SceneBoard;
using test::Game;
using test::CellList;
using test::cells;
using test::describe;
using test::setUp;
using test::HighlightPart;

// One step of what lightDestinations runs, in a scan of its own: the pole
// rays (highlight::runPoleRays) or the destination scan (highlight::spaceHighlight).
template <void (*Step)(highlight::Scan&)>
void inScan(const Position& p, const std::optional<PieceId>& loaded, ball::Cell at, HighlightProbes& h, SceneRefs& scene) {
    // The scan is made anew for each call and only the one step runs on it, so nothing another
    // step would have worked out is there to lean on.
    highlight::Scan s(p, loaded, at, h, scene);
    Step(s);
}
// Each instance is a plain function that fits HighlightPart, so it can stand wherever
// lightDestinations does. Run alone, a step cannot have its missing cells covered by the other
// one.
constexpr HighlightPart poleRayEntries = inScan<highlight::runPoleRays>;
constexpr HighlightPart destinationScan = inScan<highlight::spaceHighlight>;

// One case: the pieces on an otherwise empty board (white to move), the
// piece selected, and the cells that must be lit and must stay dark; with
// `exact` the lit cells must be exactly `lit`.
struct Case {
    const char* what;
    // Entries are "key row column" with commas between, as in "whiteking 6 10, whitepawn1 5 10".
    const char* pieces;
    // Spelled as in `pieces`; it must name one of the pieces placed there.
    const char* key;
    const char* lit;
    // Read only when `exact` is false. An exact case has no need of it, since a cell lit by
    // mistake already breaks the equality.
    const char* dark = "";
    bool exact = true;
};

// Runs the cases one after another on a single board of the given profile. The checks are EXPECTs,
// so a failing case does not keep the later ones from running, and the trace puts its name into
// the message.
void expectCases(const Profile& p, HighlightPart part, std::initializer_list<Case> cases) {
    SceneBoard b(p);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The board is shared, so the pieces of the case before must go first, or they would block
        // lines in this one.
        b.clear();
        setUp(b, k.pieces);
        const CellList got = b.run(k.key, part);
        const CellList want = cells(k.lit);
        // An exact case compares whole sets and is then finished. Otherwise only the named cells
        // count, and a lit cell in neither list goes unnoticed; such cases look at one line of a
        // piece that lights many others.
        if (k.exact) {
            EXPECT_EQ(got, want) << "lit " << describe(got);
            continue;
        }
        for (auto cell : want) EXPECT_TRUE(got.count(cell)) << "dark: " << cell.first << "," << cell.second;
        for (auto cell : cells(k.dark)) EXPECT_FALSE(got.count(cell)) << "lit: " << cell.first << "," << cell.second;
    }
}

// A king has eight cells wherever it stands; only the last case, with an own piece beside it, has
// seven. On a polar row the three missing neighbours lie over the pole, round the column twelve
// further on: from 1,1 they are 1,12 1,13 and 1,14. From 1,12 that column is 24, and its right
// neighbour wraps to 1.
TEST(StepHighlight, KingOnTheBoardOverTheSeamAndThePoles) {
    expectCases(profiles::aloneClassic, lightDestinations,
                {
                    {"alone", "whiteking 6 10", "whiteking", "5,9 5,10 5,11 6,9 6,11 7,9 7,10 7,11"},
                    {"seam", "whiteking 6 24", "whiteking", "5,23 5,24 6,23 7,23 7,24 5,1 6,1 7,1"},
                    {"seam, other side", "whiteking 6 1", "whiteking", "5,1 7,1 6,2 5,2 7,2 6,24 5,24 7,24"},
                    {"north pole corner", "whiteking 1 1", "whiteking", "1,2 2,1 2,2 1,24 2,24 1,12 1,13 1,14"},
                    {"south pole", "whiteking 12 13", "whiteking", "12,12 12,14 11,12 11,13 11,14 12,24 12,1 12,2"},
                    {"pole across the seam", "whiteking 1 12", "whiteking", "1,11 1,13 2,11 2,12 2,13 1,23 1,24 1,1"},
                    {"south pole across the seam", "whiteking 12 12", "whiteking",
                     "11,12 12,11 12,13 11,11 11,13 12,23 12,24 12,1"},
                    {"own piece dark, enemy lit", "whiteking 6 10, whitepawn1 5 10, blackpawn1 7 10", "whiteking",
                     "5,9 5,11 6,9 6,11 7,9 7,10 7,11"},
                });
}

// A pawn steps straight onto empty cells and takes diagonally, so an enemy straight ahead leaves
// its cell dark and an empty diagonal cell stays dark too. Both rules hold over the pole: from 1,5
// the step would be 1,17, dark here because blackpawn5 stands on it, while the enemies on 1,16 and
// 1,18 can be taken.
TEST(StepHighlight, PawnStepsOrthogonallyAndTakesDiagonally) {
    expectCases(profiles::aloneInfinity, lightDestinations,
                {
                    {"alone", "whitepawn1 6 10", "whitepawn1", "5,10 7,10 6,9 6,11"},
                    {"blocked step, capture, own piece", "whitepawn1 6 10, blackpawn1 5 10, blackpawn2 5 11, whitepawn2 7 10",
                     "whitepawn1", "5,11 6,9 6,11"},
                    {"seam", "whitepawn1 6 1, blackpawn1 7 24", "whitepawn1", "5,1 7,1 6,2 6,24 7,24"},
                    {"seam step taken", "whitepawn1 6 1, blackpawn1 6 24", "whitepawn1", "5,1 7,1 6,2"},
                    {"north pole", "whitepawn1 1 5, blackpawn1 2 4, blackpawn2 2 6, blackpawn3 1 16, blackpawn4 1 18, blackpawn5 1 17",
                     "whitepawn1", "2,5 1,4 1,6 2,4 2,6 1,16 1,18"},
                    {"south pole corner",
                     "whitepawn1 12 24, blackpawn1 11 23, blackpawn2 11 1, blackpawn3 12 11, blackpawn4 12 13",
                     "whitepawn1", "11,24 12,23 12,1 12,12 11,23 11,1 12,11 12,13"},
                    {"south pole", "whitepawn1 12 20", "whitepawn1", "11,20 12,19 12,21 12,8"},
                    {"pole step across the seam", "whitepawn1 1 12", "whitepawn1", "2,12 1,11 1,13 1,24"},
                });
}

// The delegate is the pawn turned round: diagonal steps onto empty cells, straight captures. In
// "pole capture needs an enemy" it stands on 1,5. The straight cell 1,17 is empty and so dark, the
// diagonal cell 1,16 is occupied and so dark, and 1,18 is a free step.
TEST(StepHighlight, DelegateStepsDiagonallyAndTakesOrthogonally) {
    expectCases(profiles::aloneInfinity, lightDestinations,
                {
                    {"north pole",
                     "whitedelegate1 1 12, blackpawn1 2 12, blackpawn2 1 11, blackpawn3 1 13, blackpawn4 1 24",
                     "whitedelegate1", "2,11 2,13 1,23 1,1 2,12 1,11 1,13 1,24"},
                    {"capture, occupied step", "whitedelegate1 6 10, blackpawn1 6 11, blackpawn2 5 11", "whitedelegate1",
                     "5,9 7,9 7,11 6,11"},
                    {"south pole capture", "whitedelegate1 12 20, blackpawn1 12 8", "whitedelegate1",
                     "11,19 11,21 12,9 12,7 12,8"},
                    {"pole capture needs an enemy", "whitedelegate1 1 5, blackpawn1 1 16", "whitedelegate1", "2,4 2,6 1,18"},
                    {"seam", "whitedelegate1 6 24, blackpawn1 6 1", "whitedelegate1", "5,23 7,23 5,1 7,1 6,1"},
                });
}

// The knight leaps two cells one way and one the other, the jester three and one, and pieces
// between do not matter. Over a pole the rows count on from the polar row: a leap of n rows from
// row r lands on row n - r + 1. The jester on 3,5 going three rows north lands on row 1, columns
// 16 and 18; the knight on 1,5 going two rows lands on row 2, in the same columns.
TEST(StepHighlight, KnightAndJesterLeapOverTheSeamAndThePoles) {
    expectCases(profiles::aloneInfinity, lightDestinations,
                {
                    {"knight", "whiteknight1 6 12", "whiteknight1", "4,11 4,13 5,10 5,14 7,10 7,14 8,11 8,13"},
                    {"knight seam", "whiteknight1 5 1", "whiteknight1", "3,2 3,24 4,3 4,23 6,3 6,23 7,2 7,24"},
                    {"knight seam right", "whiteknight1 5 24", "whiteknight1", "3,1 3,23 4,2 4,22 6,2 6,22 7,1 7,23"},
                    {"knight row 1", "whiteknight1 1 5", "whiteknight1", "2,3 2,7 3,4 3,6 1,15 1,19 2,16 2,18"},
                    {"knight row 2", "whiteknight1 2 5", "whiteknight1", "1,3 1,7 3,3 3,7 4,4 4,6 1,16 1,18"},
                    {"knight row 12", "whiteknight1 12 5", "whiteknight1", "10,4 10,6 11,3 11,7 11,16 11,18 12,15 12,19"},
                    {"knight pole and seam", "whiteknight1 1 12", "whiteknight1", "1,2 1,22 2,1 2,10 2,14 2,23 3,11 3,13"},
                    {"knight south corner", "whiteknight1 12 24", "whiteknight1",
                     "10,1 10,23 11,2 11,11 11,13 11,22 12,10 12,14"},
                    {"knight: own dark, enemy lit, between ignored",
                     "whiteknight1 6 12, whitepawn1 4 11, blackpawn1 4 13, blackpawn2 5 12, whitepawn2 6 11",
                     "whiteknight1", "4,13 5,10 5,14 7,10 7,14 8,11 8,13"},
                    {"jester", "whitejester1 6 12", "whitejester1", "3,11 3,13 5,9 5,15 7,9 7,15 9,11 9,13"},
                    {"jester seam", "whitejester1 5 2", "whitejester1", "2,1 2,3 4,5 4,23 6,5 6,23 8,1 8,3"},
                    {"jester row 1", "whitejester1 1 5", "whitejester1", "2,2 2,8 4,4 4,6 1,14 1,20 3,16 3,18"},
                    {"jester row 2", "whitejester1 2 5", "whitejester1", "1,2 1,8 3,2 3,8 5,4 5,6 2,16 2,18"},
                    {"jester row 3", "whitejester1 3 5", "whitejester1", "2,2 2,8 4,2 4,8 6,4 6,6 1,16 1,18"},
                    {"jester row 12", "whitejester1 12 5", "whitejester1", "9,4 9,6 11,2 11,8 10,16 10,18 12,14 12,20"},
                    {"jester south corner", "whitejester1 12 1", "whitejester1",
                     "9,2 9,24 10,12 10,14 11,4 11,22 12,10 12,16"},
                });
}

// A rook reaches seven cells each way, counting over the seam and the pole. Along row 4 from
// column 3 that ends at column 10 on the right and column 20 on the left, so 11 and 19 stay dark.
// From row r the north crossing has 8 - r cells in the opposite column: row 5 gives rows 1 to 3,
// row 7 only row 1. The first piece met ends the line, lit if it is an enemy and dark if it is an
// own piece, and one on the near side of the pole closes the crossing.
TEST(SlideHighlight, RookLinesSeamAndStraightPoleCrossings) {
    expectCases(
        profiles::aloneClassic, lightDestinations,
        {
            {"alone", "whiterook1 5 10", "whiterook1",
             "1,10 2,10 3,10 4,10 6,10 7,10 8,10 9,10 10,10 11,10 12,10 5,3 5,4 5,5 5,6 5,7 5,8 5,9 5,11 5,12 5,13 "
             "5,14 5,15 5,16 5,17 1,22 2,22 3,22"},
            {"seam", "whiterook1 4 3", "whiterook1", "4,1 4,2 4,4 4,10 4,20 4,21 4,22 4,23 4,24", "4,11 4,19", false},
            {"seam blocked at column 1", "whiterook1 4 3, blackpawn1 4 1", "whiterook1", "4,1 4,2",
             "4,20 4,21 4,22 4,23 4,24", false},
            {"enemy across the seam", "whiterook1 4 3, blackpawn1 4 22", "whiterook1", "4,22 4,23 4,24", "4,20 4,21",
             false},
            {"enemy on the row", "whiterook1 5 10, blackpawn1 5 13", "whiterook1", "5,11 5,12 5,13",
             "5,14 5,15 5,16 5,17", false},
            {"own piece on the row", "whiterook1 5 10, whitepawn1 5 13", "whiterook1", "5,11 5,12",
             "5,13 5,14 5,15 5,16 5,17", false},
            {"seam to the right", "whiterook1 5 22, whitepawn1 5 24", "whiterook1", "5,23",
             "5,24 5,1 5,2 5,3 5,4 5,5", false},
            {"north crossing up to an enemy", "whiterook1 3 5, blackpawn1 2 17", "whiterook1", "1,17 2,17",
             "3,17 4,17 5,17", false},
            {"north crossing up to an own piece", "whiterook1 3 5, whitepawn1 2 17", "whiterook1", "1,17",
             "2,17 3,17 4,17 5,17", false},
            {"near path blocked", "whiterook1 3 5, blackpawn1 2 5", "whiterook1", "", "1,17 2,17 3,17 4,17 5,17",
             false},
            {"south crossing from the pole", "whiterook1 9 5, blackpawn1 11 17", "whiterook1", "12,17 11,17",
             "10,17 9,17", false},
            {"row 1", "whiterook1 1 5", "whiterook1", "1,17 2,17 3,17 4,17 5,17 6,17 7,17", "8,17", false},
            {"row 1 and an enemy", "whiterook1 1 5, blackpawn1 3 17", "whiterook1", "1,17 2,17 3,17",
             "4,17 5,17 6,17 7,17", false},
            {"south, enemy", "whiterook1 12 20, blackpawn1 10 8", "whiterook1", "12,8 11,8 10,8", "9,8 8,8 7,8 6,8",
             false},
            {"south, own piece", "whiterook1 12 20, whitepawn1 10 8", "whiterook1", "12,8 11,8", "10,8 9,8", false},
            {"south near path blocked", "whiterook1 10 20, blackpawn1 11 20", "whiterook1", "",
             "12,8 11,8 10,8 9,8 8,8", false},
            {"both poles from row 7", "whiterook1 7 5, blackpawn1 12 17", "whiterook1", "1,17 12,17", "11,17", false},
            {"meridian column 24", "whiterook1 12 12", "whiterook1", "12,24 11,24 10,24 9,24 8,24 7,24 6,24", "5,24",
             false},
            {"row 2", "whiterook1 2 5, blackpawn1 3 17", "whiterook1", "1,17 2,17 3,17", "4,17 5,17 6,17", false},
        });
}

// Diagonals too have seven steps, the far side of the pole included. From 3,5 two steps lead over
// 2,6 to 1,7, and five more go from 1,18 down to 5,22. From row r the first far cell lies r - 2
// columns off the opposite column, and each further one is one column more: row 3 starts at 17 +
// 1, row 6 at 15 + 4. On row 2 both lines start on the same cell; on row 1 they start on either
// side of the opposite column and cross on row 2. South mirrors this.
TEST(SlideHighlight, BishopDiagonalsSeamAndDiagonalPoleCrossings) {
    expectCases(
        profiles::aloneClassic, lightDestinations,
        {
            {"row 6, both poles", "whitebishop1 6 3", "whitebishop1",
             "7,4 8,5 9,6 10,7 11,8 12,9 5,4 4,5 3,6 2,7 1,8 7,2 8,1 9,24 10,23 11,22 12,21 5,2 4,1 3,24 2,23 1,22 "
             "12,20 12,10 1,19 2,20 1,11 2,10"},
            {"enemy before the seam", "whitebishop1 6 3, blackpawn1 8 1", "whitebishop1", "7,2 8,1",
             "9,24 10,23 11,22 12,21", false},
            {"north pole lines", "whitebishop1 3 5", "whitebishop1",
             "1,18 2,19 3,20 4,21 5,22 1,16 2,15 3,14 4,13 5,12", "", false},
            {"enemy and own piece over the pole", "whitebishop1 3 5, blackpawn1 3 20, whitepawn1 2 15",
             "whitebishop1", "1,18 2,19 3,20 1,16", "4,21 5,22 2,15 3,14 4,13 5,12", false},
            {"near path blocked", "whitebishop1 3 5, blackpawn1 1 7", "whitebishop1", "1,16 2,15 3,14 4,13 5,12",
             "1,18 2,19 3,20 4,21 5,22", false},
            {"line over the seam", "whitebishop1 2 10", "whitebishop1",
             "1,22 2,23 3,24 4,1 5,2 6,3 2,21 3,20 4,19 5,18 6,17", "", false},
            {"blocked before the wrap", "whitebishop1 2 10, blackpawn1 2 23", "whitebishop1",
             "1,22 2,23 2,21 3,20 4,19 5,18 6,17", "3,24 4,1 5,2 6,3", false},
            {"own piece before the wrap", "whitebishop1 2 10, whitepawn1 2 23", "whitebishop1", "1,22 2,21",
             "2,23 3,24 4,1", false},
            {"queen on row 7", "whitequeen0 7 4", "whitequeen0", "1,21 1,11 12,20 11,21 12,12 11,11", "", false},
            {"south lines", "whitebishop1 9 8", "whitebishop1", "12,22 11,23 10,24 9,1 12,18 11,17 10,16 9,15", "",
             false},
            {"polar row", "whitebishop1 1 1", "whitebishop1",
             "1,12 2,13 3,14 4,15 5,16 6,17 7,18 1,14 3,12 4,11 5,10 6,9 7,8", "", false},
            {"polar row south", "whitebishop1 12 24", "whitebishop1",
             "12,13 11,12 10,11 9,10 8,9 7,8 6,7 12,11 10,13 9,14 8,15 7,16 6,17", "", false},
            {"own piece at the far end", "whitebishop1 1 1, whitepawn1 7 18", "whitebishop1",
             "1,12 2,13 3,14 4,15 5,16 6,17", "7,18", false},
            {"wrapped line", "whitebishop1 3 12", "whitebishop1", "1,1 2,2 3,3 4,4 5,5", "", false},
            {"taken pieces' (0, 0) never block", "whitebishop1 3 21", "whitebishop1",
             "1,10 2,11 3,12 4,13 5,14 1,8 2,7 3,6 4,5 5,4", "", false},
            {"queen south", "whitequeen0 10 1", "whitequeen0",
             "8,8 9,9 10,10 11,11 12,12 8,18 9,17 10,16 11,15 12,14", "", false},
            {"enemy on the wrapped line's far path", "whitebishop1 3 14, blackpawn1 1 1", "whitebishop1", "1,1",
             "2,24 3,23 4,22 5,21", false},
        });
}

// The queen's straight crossings, with the rook's reach. A piece on the far side ends the line
// whatever stands behind it: with an enemy on 1,17 the own pawn on 2,17 and the enemy on 3,17 have
// no further effect. From row 6 the south crossing has one cell, 12,15, since row 12 already takes
// six steps, and the north crossing has two.
TEST(SlideHighlight, QueenIsRookAndBishopAndStraightPoleScans) {
    expectCases(profiles::aloneClassic, lightDestinations,
                {
                    {"crossing past an enemy", "whitequeen0 3 5, blackpawn1 1 17, blackpawn2 3 17, whitepawn1 2 17",
                     "whitequeen0", "1,17", "2,17 3,17 4,17 5,17", false},
                    {"row 2, empty column", "whitequeen0 2 5", "whitequeen0", "1,17 2,17 3,17 4,17 5,17 6,17", "",
                     false},
                    {"row 2, enemy", "whitequeen0 2 5, blackpawn1 4 17", "whitequeen0", "1,17 2,17 3,17 4,17",
                     "5,17 6,17", false},
                    {"row 7, south near path blocked", "whitequeen0 7 3, blackpawn1 9 3", "whitequeen0", "1,15",
                     "11,15 12,15", false},
                    {"row 6", "whitequeen0 6 3", "whitequeen0", "12,15 2,15 1,15", "", false},
                });
}

// A matador goes one or two cells in eight directions, which makes 16 cells in the open, and a
// piece on the first cell closes the second. On a polar row three ways over the pole end on one
// cell: from 1,12 the straight way and both diagonals reach 2,24, so only 14 cells are lit. From
// row 2 the cell 1,17 stays lit with the straight way blocked, because both diagonals are open.
// From row 3 two steps end on row 1, so nothing crosses.
TEST(SlideHighlight, MatadorTwoStepsOnTheBoardAndOverThePoles) {
    expectCases(
        profiles::aloneInfinity, lightDestinations,
        {
            {"alone", "whitematador1 6 12", "whitematador1",
             "4,10 4,12 4,14 5,11 5,12 5,13 6,10 6,11 6,13 6,14 7,11 7,12 7,13 8,10 8,12 8,14"},
            {"piece between", "whitematador1 6 12, blackpawn1 7 11, whitepawn1 6 13", "whitematador1",
             "4,10 4,12 4,14 5,11 5,12 5,13 6,10 6,11 7,11 7,12 7,13 8,12 8,14"},
            {"seam", "whitematador1 6 1", "whitematador1",
             "4,1 4,3 5,1 5,2 6,2 6,3 7,1 7,2 8,1 8,3 4,23 5,24 6,23 6,24 7,24 8,23"},
            {"seam blocked", "whitematador1 6 1, blackpawn1 6 24, blackpawn2 7 24, blackpawn3 5 24",
             "whitematador1", "6,24 7,24 5,24", "6,23 8,23 4,23", false},
            {"seam from column 2", "whitematador1 6 2, blackpawn1 6 1, blackpawn2 7 1, blackpawn3 5 1",
             "whitematador1", "6,1", "6,24 8,24 4,24", false},
            {"row 1 across the pole", "whitematador1 1 12", "whitematador1",
             "1,10 1,11 1,13 1,14 2,11 2,12 2,13 3,10 3,12 3,14 1,23 1,1 2,24 1,24"},
            {"row 1", "whitematador1 1 5", "whitematador1", "1,16 1,18 2,17", "", false},
            {"row 1, own piece", "whitematador1 1 5, whitepawn1 1 16", "whitematador1", "1,18 2,17", "1,16", false},
            {"row 1, own piece on two steps", "whitematador1 1 5, whitepawn1 2 17", "whitematador1", "1,16 1,18",
             "2,17", false},
            {"row 2", "whitematador1 2 5", "whitematador1", "1,17", "", false},
            {"row 2, straight path blocked", "whitematador1 2 5, blackpawn1 1 5", "whitematador1", "1,5 1,17", "",
             false},
            {"south", "whitematador1 12 5", "whitematador1", "12,16 12,18 11,17", "", false},
            {"row 11", "whitematador1 11 1", "whitematador1", "12,13", "", false},
            {"(0, 0) entries never block", "whitematador1 1 23", "whitematador1", "1,10 1,12 2,11", "", false},
            {"row 3 has no crossing", "whitematador1 3 5", "whitematador1", "1,5 1,3 1,7", "1,17 2,17", false},
        });
}

// Only the destination scan runs here, so no cell over a pole is expected. A ninja goes up to four
// cells diagonally, and empty cells are lit even behind other pieces. A capture needs a clear
// path: from 5,5 the enemy on 6,6 is lit and so is the empty 7,7 behind it, but the enemy on 8,8
// is not. Behind the own pawn on 4,4 the enemy on 3,3 is dark and the empty 2,2 lit.
TEST(GlideHighlight, NinjaDiagonalsPassOverPieces) {
    expectCases(
        profiles::aloneInfinity, destinationScan,
        {
            {"alone, seam", "whiteninja1 6 2", "whiteninja1",
             "5,1 7,1 5,3 7,3 4,4 8,4 3,5 9,5 2,6 10,6 4,24 8,24 3,23 9,23 2,22 10,22"},
            {"alone", "whiteninja1 5 10", "whiteninja1",
             "1,6 1,14 2,7 2,13 3,8 3,12 4,9 4,11 6,9 6,11 7,8 7,12 8,7 8,13 9,6 9,14"},
            {"south corner", "whiteninja1 12 23", "whiteninja1", "11,22 10,21 9,20 8,19 11,24 10,1 9,2 8,3"},
            {"row 2: one step toward the pole", "whiteninja1 2 10", "whiteninja1",
             "1,9 1,11 3,9 3,11 4,8 4,12 5,7 5,13 6,6 6,14"},
            {"pass-over", "whiteninja1 5 5, blackpawn1 6 6, blackpawn2 8 8, whitepawn1 4 4, blackpawn3 3 3",
             "whiteninja1", "6,6 7,7 2,2", "8,8 4,4 3,3", false},
            {"pass-over across the seam", "whiteninja1 6 1, blackpawn1 7 24, blackpawn2 9 22", "whiteninja1",
             "7,24 8,23", "9,22", false},
        });
}

// The ghost glides up to four cells straight, and the genie does the same and diagonally as well:
// 16 and 32 cells in the open. From row r the north crossing has 5 - r cells, so row 4 has one and
// row 5 none. Pieces on the way, own ones too, hide enemies behind them but not empty cells. With
// enemies on 1,17 and 3,17 a ghost on 2,5 lights 1,17 and the empty 2,17 and leaves 3,17 dark.
TEST(GlideHighlight, GhostAndGenieLinesAndStraightCrossings) {
    expectCases(
        profiles::aloneInfinity, lightDestinations,
        {
            {"ghost alone", "whiteghost1 5 3", "whiteghost1",
             "1,3 2,3 3,3 4,3 6,3 7,3 8,3 9,3 5,1 5,2 5,4 5,5 5,6 5,7 5,23 5,24"},
            {"ghost on the polar row", "whiteghost1 1 1", "whiteghost1",
             "1,2 1,3 1,4 1,5 1,21 1,22 1,23 1,24 2,1 3,1 4,1 5,1 1,13 2,13 3,13 4,13"},
            {"genie", "whitegenie1 6 2", "whitegenie1",
             "5,1 7,1 5,3 7,3 4,4 8,4 3,5 9,5 2,6 10,6 4,24 8,24 3,23 9,23 2,22 10,22 2,2 3,2 4,2 5,2 7,2 8,2 9,2 "
             "10,2 6,1 6,3 6,4 6,5 6,6 6,22 6,23 6,24"},
            {"north crossing", "whiteghost1 2 5", "whiteghost1", "1,17 2,17 3,17", "4,17", false},
            {"row 4 crossing", "whiteghost1 4 5", "whiteghost1", "1,17", "2,17", false},
            {"row 5 has none", "whiteghost1 5 5", "whiteghost1", "", "1,17", false},
            {"south crossing", "whiteghost1 11 5", "whiteghost1", "10,17 11,17 12,17", "9,17 8,17", false},
            {"enemy behind an enemy", "whiteghost1 2 5, blackpawn1 1 17, blackpawn2 3 17", "whiteghost1",
             "1,17 2,17", "3,17", false},
            {"enemy past the pole behind an enemy", "whiteghost1 12 20, blackpawn1 9 8, blackpawn2 10 8",
             "whiteghost1", "12,8 11,8 10,8", "9,8", false},
            {"own pieces on the crossing", "whiteghost1 12 20, whitepawn1 9 8, whitepawn2 10 8", "whiteghost1",
             "12,8 11,8", "9,8 10,8", false},
            {"near path occupied", "whiteghost1 2 5, blackpawn1 1 5, blackpawn2 2 17", "whiteghost1", "1,17 3,17",
             "2,17", false},
            {"south, far path occupied", "whiteghost1 11 5, blackpawn1 10 17, blackpawn2 12 17", "whiteghost1",
             "11,17 12,17", "10,17", false},
            {"meridian column 2", "whiteghost1 2 14, blackpawn1 3 2, blackpawn2 1 2", "whiteghost1", "1,2 2,2",
             "3,2", false},
            {"enemy on the polar row behind one", "whiteghost1 2 14, blackpawn1 2 2, blackpawn2 1 2", "whiteghost1",
             "1,2 3,2", "2,2", false},
            {"own near path", "whiteghost1 2 14, whitepawn1 1 14, blackpawn1 2 2", "whiteghost1", "1,2 3,2", "2,2",
             false},
            {"own piece off the paths", "whiteghost1 11 24, blackpawn1 12 12, whitepawn1 9 24", "whiteghost1",
             "12,12 11,12 10,12", "", false},
        });
}

// The other half of the ninja's reach, with the pole rays alone. Four steps from row 1 give four
// far cells on each line, and the two lines share 2,17, which leaves seven. From row 2 the lines
// share 1,17. An enemy there is lit only if both near paths are clear: a piece on 1,4 makes it
// dark although the way over 1,6 is open. Farther cells belong to one line, so that same piece
// does not hide an enemy on 3,19, whereas one on 1,6 does.
TEST(GlideHighlight, NinjaDiagonalPoleCrossings) {
    expectCases(profiles::aloneInfinity, poleRayEntries,
                {
                    {"row 1", "whiteninja1 1 5", "whiteninja1", "1,16 1,18 2,17 3,16 3,18 4,15 4,19"},
                    {"rows 5 to 8 have none", "whiteninja1 6 5", "whiteninja1", ""},
                    {"row 2", "whiteninja1 2 5", "whiteninja1", "1,17 2,18 3,19 2,16 3,15"},
                    {"capture needs both near and far paths clear", "whiteninja1 2 5, blackpawn1 3 19, blackpawn2 1 6",
                     "whiteninja1", "1,17 2,16 2,18 3,15"},
                    {"a piece off the paths changes nothing", "whiteninja1 2 5, blackpawn1 3 19, blackpawn2 1 4",
                     "whiteninja1", "1,17 2,16 2,18 3,15 3,19"},
                    {"meeting cell blocked through either line", "whiteninja1 2 5, blackpawn1 1 17, blackpawn2 1 4",
                     "whiteninja1", "2,16 2,18 3,15 3,19"},
                    {"own piece passed over", "whiteninja1 2 5, whitepawn1 3 19, blackpawn1 1 6", "whiteninja1",
                     "1,17 2,16 2,18 3,15"},
                    {"wrapped line", "whiteninja1 1 23, blackpawn1 2 11, blackpawn2 3 12", "whiteninja1",
                     "1,10 1,12 2,11 3,10 4,13 4,9"},
                    {"far path over the seam", "whiteninja1 1 12, blackpawn1 4 2, blackpawn2 2 24", "whiteninja1",
                     "1,23 2,24 3,1 1,1 3,23 4,22"},
                    {"(0, 0) entries never block", "whiteninja1 1 14, blackpawn1 4 4", "whiteninja1",
                     "1,1 2,2 3,3 4,4 1,3 2,2 3,1 4,24"},
                    {"near path over the seam", "whiteninja1 3 24, blackpawn1 1 2, blackpawn2 1 13", "whiteninja1",
                     "1,11 2,10 2,14"},
                    {"south", "whiteninja1 11 5, blackpawn1 12 17, blackpawn2 12 4", "whiteninja1",
                     "10,19 11,18 10,15 11,16"},
                    {"south lines", "whiteninja1 11 3", "whiteninja1", "10,13 10,17 11,14 11,16 12,15"},
                });
}

// Where the scans as first written disagree with the move checks: each of
// these cells is lit exactly when a click on it is accepted.
TEST(LitMeansLegal, MendedScans) {
    struct Mend {
        const char* what;
        const Profile* profile;
        const char* pieces;
        const char* key;
        // The one cell that is looked at; what else the piece lights does not matter here.
        int row, col;
        bool lit;
    };
    // Several ways onto one cell are the common thread. For bishop, queen and matador the two
    // diagonals open a shared cell only together, while a clear straight way is enough by itself.
    // So a queen on 1,5 with 1,17 blocked still reaches 2,17 over 1,16 and 1,18, and loses it once
    // 1,16 is occupied too. For a genie an empty cell is open whatever lies between, but a capture
    // there needs the straight way and both diagonals clear.
    const Mend mends[] = {
        // Two diagonal ways over the pole onto one cell count as one move, open only when both are.
        {"bishop, one diagonal blocked", &profiles::aloneClassic, "whitebishop1 2 5, blackpawn1 1 6", "whitebishop1",
         1, 17, false},
        {"bishop, the other line goes on", &profiles::aloneClassic, "whitebishop1 2 5, blackpawn1 1 6",
         "whitebishop1", 2, 16, true},
        {"bishop on the polar row", &profiles::aloneClassic, "whitebishop1 1 5, blackpawn1 1 16", "whitebishop1", 2,
         17, false},
        {"bishop on the polar row, past the cell", &profiles::aloneClassic, "whitebishop1 1 5, blackpawn1 1 16",
         "whitebishop1", 3, 16, true},
        {"queen, straight and one diagonal blocked", &profiles::aloneClassic,
         "whitequeen0 1 5, blackpawn1 1 17, blackpawn2 1 16", "whitequeen0", 2, 17, false},
        {"queen, straight blocked, both diagonals open", &profiles::aloneClassic, "whitequeen0 1 5, blackpawn1 1 17",
         "whitequeen0", 2, 17, true},
        {"matador, straight and one diagonal blocked", &profiles::aloneInfinity,
         "whitematador1 1 5, blackpawn1 1 16, blackpawn2 1 17", "whitematador1", 2, 17, false},
        {"matador on row 2 over the seam", &profiles::aloneInfinity,
         "whitematador1 2 24, blackpawn1 1 1, blackpawn2 1 24", "whitematador1", 1, 12, false},
        {"matador on row 2, straight open", &profiles::aloneInfinity, "whitematador1 2 24, blackpawn1 1 1",
         "whitematador1", 1, 12, true},
        // Pass-over scans go on past a blocked target.
        {"ghost, empty cell between two blocked ones", &profiles::aloneInfinity,
         "whiteghost1 1 4, blackpawn1 2 16, blackpawn2 4 16, blackpawn3 1 16", "whiteghost1", 3, 16, true},
        {"ninja, empty cell between two blocked ones", &profiles::aloneInfinity,
         "whiteninja1 1 5, blackpawn1 1 16, blackpawn2 2 17, blackpawn3 3 18", "whiteninja1", 3, 16, true},
        {"ninja, the blocked cells", &profiles::aloneInfinity,
         "whiteninja1 1 5, blackpawn1 1 16, blackpawn2 2 17, blackpawn3 3 18", "whiteninja1", 3, 18, false},
        // A genie's capture onto a cell it reaches straight and diagonally needs every way open.
        {"genie, a diagonal blocked", &profiles::aloneInfinity, "whitegenie1 1 5, blackpawn1 2 17, blackpawn2 1 16",
         "whitegenie1", 2, 17, false},
        {"genie, the straight way blocked", &profiles::aloneInfinity,
         "whitegenie1 1 5, blackpawn1 2 17, blackpawn2 1 17", "whitegenie1", 2, 17, false},
        {"genie, every way open", &profiles::aloneInfinity, "whitegenie1 1 5, blackpawn1 2 17", "whitegenie1", 2, 17,
         true},
        {"genie, empty cell", &profiles::aloneInfinity, "whitegenie1 1 5, blackpawn1 1 17, blackpawn2 1 16",
         "whitegenie1", 2, 17, true},
    };
    for (const Mend& m : mends) {
        SCOPED_TRACE(m.what);
        // The profile differs from case to case, so the board cannot be shared as in expectCases.
        SceneBoard b(*m.profile);
        setUp(b, m.pieces);
        // Both sides are held against the written answer, not merely against each other; otherwise
        // highlight and move check could be wrong in the same way and still agree.
        EXPECT_EQ(b.select(m.key).count({m.row, m.col}) == 1, m.lit);
        EXPECT_EQ(b.accepted(m.key).count({m.row, m.col}) == 1, m.lit);
    }
}

// A piece of the side not to move shows the cells it could go to were its
// side to move: its steps onto empty cells, its captures onto the other side.
TEST(LitMeansLegal, PieceOfTheSideNotToMove) {
    SceneBoard b(profiles::aloneInfinity);
    b.c().move.turncolor = Side::White;
    setUp(b, "blackpawn1 6 10, whitepawn1 5 10, whitepawn2 7 11");
    // The white pawn on 5,10 stands straight ahead, where a pawn cannot take, so that cell is
    // dark; 7,11 is a diagonal capture.
    EXPECT_EQ(b.select("blackpawn1"), cells("7,10 6,9 6,11 7,11"));
    b.clear();
    setUp(b, "blackghost1 5 5, whitepawn1 5 6, whitepawn2 5 7");
    // The first white pawn can be taken; the second stands behind it on the same row and is
    // hidden.
    const CellList ghost = b.select("blackghost1");
    EXPECT_TRUE(ghost.count({5, 6}));
    EXPECT_FALSE(ghost.count({5, 7}));
    // A click there is still refused: it is white's move.
    EXPECT_TRUE(b.accepted("blackghost1").empty());
}

TEST(RangedRecord, StraightCellsInScanOrder) {
    struct Record {
        const char* what;
        const Profile* profile;
        const char* pieces;
        const char* key;
        // Row and column of each cell one after the other in a flat list, so one cell takes two
        // numbers.
        std::vector<int> record;
    };
    // The order is by row, then by column, not outward from the piece, so a cell reached over the
    // seam sits among the others by its number: the rook's 5,20 comes after 5,10. Cells over a
    // pole and diagonal cells are left out. In "a blocked cell" the enemy on 6,13 is recorded
    // because it can be taken, and 6,14 behind it is missing.
    const Record records[] = {
        {"rook", &profiles::aloneClassic, "whiterook1 5 3", "whiterook1",
         {1, 3, 2, 3, 3, 3, 4, 3, 5, 1, 5, 2, 5, 4, 5, 5, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10,
          5, 20, 5, 21, 5, 22, 5, 23, 5, 24, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3}},
        {"ghost", &profiles::aloneInfinity, "whiteghost1 5 3", "whiteghost1",
         {1, 3, 2, 3, 3, 3, 4, 3, 5, 1, 5, 2, 5, 4, 5, 5, 5, 6, 5, 7, 5, 23, 5, 24, 6, 3, 7, 3, 8, 3, 9, 3}},
        {"ghost over the seam", &profiles::aloneInfinity, "whiteghost1 5 22", "whiteghost1",
         {1, 22, 2, 22, 3, 22, 4, 22, 5, 1, 5, 2, 5, 18, 5, 19, 5, 20, 5, 21, 5, 23, 5, 24, 6, 22, 7, 22, 8, 22, 9, 22}},
        {"genie: the straight cells only", &profiles::aloneInfinity, "whitegenie1 6 2", "whitegenie1",
         {2, 2, 3, 2, 4, 2, 5, 2, 6, 1, 6, 3, 6, 4, 6, 5, 6, 6, 6, 22, 6, 23, 6, 24, 7, 2, 8, 2, 9, 2, 10, 2}},
        {"matador", &profiles::aloneInfinity, "whitematador1 6 12", "whitematador1",
         {4, 12, 5, 12, 6, 10, 6, 11, 6, 13, 6, 14, 7, 12, 8, 12}},
        {"matador over the seam", &profiles::aloneInfinity, "whitematador1 6 1", "whitematador1",
         {4, 1, 5, 1, 6, 2, 6, 3, 6, 23, 6, 24, 7, 1, 8, 1}},
        {"matador on the polar row", &profiles::aloneInfinity, "whitematador1 1 1", "whitematador1",
         {1, 2, 1, 3, 1, 23, 1, 24, 2, 1, 3, 1}},
        {"matador, a blocked cell", &profiles::aloneInfinity, "whitematador1 6 12, blackpawn1 6 13", "whitematador1",
         {4, 12, 5, 12, 6, 10, 6, 11, 6, 13, 7, 12, 8, 12}},
        {"bishop records nothing", &profiles::aloneClassic, "whitebishop1 6 3", "whitebishop1", {}},
        {"knight records nothing", &profiles::aloneClassic, "whiteknight1 6 3", "whiteknight1", {}},
    };
    for (const Record& r : records) {
        SCOPED_TRACE(r.what);
        SceneBoard b(*r.profile);
        setUp(b, r.pieces);
        b.select(r.key);
        // An ASSERT, since REM then marks the end of the range copied below; with a wrong value
        // that range could run past the array.
        ASSERT_EQ(b.c().probes.REM, static_cast<int>(r.record.size()));
        std::vector<int> got(b.c().probes.rangedMoves.begin(), b.c().probes.rangedMoves.begin() + b.c().probes.REM);
        EXPECT_EQ(got, r.record);
        // What lies behind the used part must be zero, so no cell of a longer record can linger
        // there.
        EXPECT_TRUE(std::all_of(b.c().probes.rangedMoves.begin() + b.c().probes.REM, b.c().probes.rangedMoves.end(),
                                [](int v) { return v == 0; }));
    }
    SceneBoard q(profiles::aloneClassic);
    setUp(q, "whitequeen0 5 3");
    q.select("whitequeen0");
    EXPECT_EQ(q.c().probes.REM, 50);  // the queen records its 25 straight cells
}

TEST(HighlightFrame, ClearingSelectingAgainAndMoving) {
    SceneBoard b(profiles::aloneClassic);
    Game& g = b.game();
    g.seconds(1.1);
    // Both kings stand off the rook's row and off columns 3 and 15, so they shorten none of its
    // lines, and the record has its full 25 cells.
    setUp(b, "whiterook1 5 3, whiteking 6 13, blackking 8 1");
    const CellList first = b.select("whiterook1");
    EXPECT_EQ(b.select("whiterook1"), first);  // the same lights and a record of the second pass only
    // Had the second selection added to the first one's record, this would be 100.
    EXPECT_EQ(b.c().probes.REM, 50);
    EXPECT_EQ(g.object("white_rook1").renderer->material->shader, kShaderGlow);

    // Another piece: the old lights go out.
    const CellList king = b.select("whiteking");
    EXPECT_EQ(king.size(), 8u);
    // The cell next to the rook, lit a moment ago and out of the king's reach; the size alone
    // would not name a light left over.
    EXPECT_FALSE(king.count({5, 4}));
    EXPECT_EQ(g.object("white_rook1").renderer->material->shader, kShaderDiffuse);

    resetSpaceHighlights(b.c().probes, b.c().scene);
    EXPECT_TRUE(b.lit().empty());
    EXPECT_EQ(b.c().probes.highLightMarker, "row12col24");
    // Lights and record are cleared by separate calls: the call above puts out the cells, this one
    // empties the record.
    resetRanged(b.c().probes, b.c().profile);
    EXPECT_EQ(b.c().probes.REM, 0);
    EXPECT_TRUE(
        std::all_of(b.c().probes.rangedMoves.begin(), b.c().probes.rangedMoves.end(), [](int v) { return v == 0; }));

    // A legal move onto a lit cell puts out every light, the pole rays' too.
    b.select("whiterook1");
    // Makes sure a pole cell is lit before the move, or its going dark would prove nothing. From
    // 5,3 row 1 is four steps away, and the fifth lands on 1,15, as 3 + 12 = 15.
    ASSERT_TRUE(b.lit().count({1, 15}));
    test::tap(g, "row5col5");
    EXPECT_TRUE(b.lit().empty());
}

// The opening: the own pieces block most lines; every piece of both sides
// lights what a click would accept.
TEST(HighlightFrame, OpeningPositions) {
    for (const Profile* p : {&profiles::aloneInfinity, &profiles::aloneClassic}) {
        SCOPED_TRACE(std::string(p->name));
        // No setUp follows, so the pieces stay where the board has them from the start.
        SceneBoard b(*p, false);
        Controller& c = b.c();
        for (const PieceId& id : c.position.registry().declared()) {
            // A declared piece need not be in play; one that is not alive has no cell to be
            // selected on.
            if (!c.position.registry().at(id)->alive()) continue;
            const std::string key = pieceKey(*p, id);
            // Gives the turn to the side of the piece. Selecting lights cells out of turn as well,
            // but clicks are then refused, so the two sets would differ for half of the pieces.
            c.move.turncolor = id.side;
            EXPECT_EQ(b.select(key), b.accepted(key)) << key;
        }
    }
}

}  // namespace
}  // namespace orb

namespace orb {
namespace {

// The online controllers log every cell a ray lights and, before a ray ends
// at a blocked target, the test that blocked it.
TEST(HighlightDiagnostics, OnlineRaysNameTheirBlockingTest) {
    struct Diagnostic {
        const char* what;
        const Profile* profile;
        const char* pieces;
        const char* key;
        HighlightPart part;
        // The expected texts in the order they are written, repeats included.
        std::vector<std::string> blocks;
        // Counts log lines, not cells. In the first case the open line has five cells, 1,16 to
        // 5,12, but ten lines are expected, because each cell is reported twice.
        size_t lit;
    };
    // Expected twice in the rook's case, as the blocked crossing is reported two times for one
    // selection.
    const std::string north12 = "straight pole scan blocked: north, column cy + 12, near path";
    // The last case repeats the pieces of the first under an offline profile: the same rays run,
    // and the log must stay empty. The rook's case expects no lit line although its row is open,
    // since only the pole rays report the cells they light.
    const Diagnostic cases[] = {
        {"near path of both F1 rays", &profiles::infinityOnline, "whitebishop1 3 5, blackpawn1 1 7", "whitebishop1",
         poleRayEntries, {"blocked 1a", "reverse blocked 1a"}, 10},
        {"the F4 rays name the entry on a moved far cell", &profiles::gamestart, "whitebishop1 3 14, blackpawn1 1 1",
         "whitebishop1", poleRayEntries,
         {"blocked 4d _ censusX = 1 censusY = 1", "reverse blocked 4d _ censusX = 1 censusY = 1"}, 12},
        {"matador north", &profiles::infinityOnline, "whitematador1 2 1, blackpawn1 1 2", "whitematador1",
         poleRayEntries, {"blocked 1a", "reverse blocked 1a"}, 2},
        {"matador south", &profiles::infinityOnline, "whitematador1 12 24, blackpawn1 12 11", "whitematador1",
         poleRayEntries, {"other side blocked 3c", "reverse southSide 3c"}, 7},
        {"straight scans", &profiles::infinityOnline, "whiterook1 3 5, blackpawn1 1 5", "whiterook1",
         lightDestinations, {north12, north12}, 0},
        {"the ghost's scans are silent", &profiles::infinityOnline, "whiteghost1 2 5, blackpawn1 1 5, blackpawn2 2 17",
         "whiteghost1", lightDestinations, {}, 0},
        {"offline controllers write nothing", &profiles::aloneClassic, "whitebishop1 3 5, blackpawn1 1 7",
         "whitebishop1", poleRayEntries, {}, 0},
    };
    for (const Diagnostic& d : cases) {
        SCOPED_TRACE(d.what);
        SceneBoard b(*d.profile);
        setUp(b, d.pieces);
        // Building the board and placing the pieces may write lines too; they must not be counted.
        b.game().engine().log().drain();
        b.run(d.key, d.part);
        std::vector<std::string> blocks;
        size_t lit = 0;
        // Sorts by exclusion: a line that is neither a lit cell nor the lookup's own counts as a
        // block. A new or reworded message therefore fails the comparison below instead of
        // slipping through.
        for (const auto& line : b.game().engine().log().drain()) {
            if (line.text == "pole ray lit a cell")
                ++lit;
            else if (line.text != "relay chosen piece")  // the lookup's own line
                blocks.push_back(line.text);
        }
        EXPECT_EQ(blocks, d.blocks);
        EXPECT_EQ(lit, d.lit);
    }
}

}  // namespace
}  // namespace orb
