// Rook, bishop, queen and matador: slides whose way must be clear.
#include "kind_cases.h"

namespace orb::test {
namespace {

// The movers are white because the board starts with White to move: a piece of the other side gets
// no verdict, which valid() turns into false, and the accepted moves below would all fail. The
// pieces put in the way are black, so a mover never shares an id with one of them.
const PieceId kRook{Side::White, Kind::Rook, 1};
const PieceId kBishop{Side::White, Kind::Bishop, 1};
// Number 0 is the queen that belongs to no pawn; a promoted pawn's queen carries another number,
// as the promotion test for the steps shows.
const PieceId kQueen{Side::White, Kind::Queen, 0};
const PieceId kMatador{Side::White, Kind::Matador, 1};

// Columns run from 1 to 24 and close into a ring, rows run from 1 to 12 and do not. Going straight
// over a pole keeps the row and adds 12 to the column, and that crossing counts as one step. Over
// the north pole the way is therefore row + row - 1 steps long: (1, 5) to (7, 17) takes 7 and
// passes, (2, 5) to (7, 17) takes 8 and fails. Over the south pole it is 25 - row - row.
TEST(Rook, SlidesSevenCellsAlongItsRowAndColumnAndOverThePoles) {
    // A blocker counts only on the way really taken. From (5, 3) to (5, 20) that is columns 2, 1,
    // 24, 23, 22, 21, so a piece on (5, 4) does not matter. From (4, 6) to (4, 18) the way runs up
    // column 6 and down column 18, so (3, 18) blocks while (4, 20), in the same row, does not.
    expectCases(kAll, kRook,
                {
                    {{5, 3}, {12, 3}, {}, true},  // 7 rows
                    {{4, 3}, {12, 3}, {}, false},
                    {{5, 10}, {5, 17}, {}, true},
                    {{5, 10}, {5, 3}, {}, true},
                    {{5, 10}, {5, 18}, {}, false},
                    {{5, 3}, {5, 3}, {}, false},  // its own cell
                    {{5, 3}, {6, 4}, {}, false},
                    // across the seam
                    {{5, 3}, {5, 20}, {}, true},
                    {{5, 3}, {5, 19}, {}, false},
                    {{5, 22}, {5, 5}, {}, true},
                    {{5, 22}, {5, 6}, {}, false},
                    {{5, 3}, {5, 20}, {{5, 1}}, false},
                    {{5, 3}, {5, 20}, {{5, 2}}, false},
                    {{5, 3}, {5, 20}, {{5, 21}}, false},
                    {{5, 3}, {5, 20}, {{5, 24}}, false},
                    {{5, 3}, {5, 20}, {{5, 4}, {5, 19}}, true},
                    // blockers strictly between only
                    {{5, 3}, {5, 10}, {{5, 9}}, false},
                    {{5, 3}, {5, 10}, {{5, 10}}, true},
                    {{3, 8}, {10, 8}, {{6, 8}}, false},
                    {{3, 8}, {10, 8}, {{2, 8}, {11, 8}}, true},
                    // over the north pole
                    {{1, 5}, {7, 17}, {}, true},
                    {{2, 5}, {7, 17}, {}, false},
                    {{3, 5}, {4, 17}, {{2, 5}}, false},
                    {{3, 5}, {4, 17}, {{3, 17}}, false},
                    {{3, 5}, {4, 17}, {{4, 5}, {5, 17}}, true},
                    // over the south pole
                    {{12, 20}, {6, 8}, {}, true},
                    {{11, 20}, {6, 8}, {}, false},
                    {{10, 20}, {9, 8}, {{12, 20}}, false},
                    {{10, 20}, {9, 8}, {{10, 8}}, false},
                    {{10, 20}, {9, 8}, {{9, 20}}, true},
                    // along a polar row over the pole: both legs empty
                    {{1, 6}, {1, 18}, {{1, 7}, {1, 17}, {1, 19}, {2, 6}, {2, 18}}, true},
                    {{4, 6}, {4, 18}, {{2, 6}}, false},
                    {{4, 6}, {4, 18}, {{3, 18}}, false},
                    {{4, 6}, {4, 18}, {{4, 20}, {4, 3}}, true},
                });
}

// A diagonal keeps its column direction on both sides of the pole, but the crossing itself lands
// one column short of the opposite one. From (3, 20) with rising columns the way is (2, 21), (1,
// 22), then 22 + 12 - 1 = 33, which is column 9, so (1, 9), (2, 10) and (3, 11). That is 5 steps,
// counted as for the rook, and a piece on (1, 9) stops it. With falling columns the crossing adds
// 13 instead.
TEST(Bishop, SlidesSevenCellsDiagonallyAcrossTheSeamAndOverThePoles) {
    // From (2, 5) to (1, 17) there are two diagonal ways of equal length, one through (1, 6) and
    // one through (1, 4). A piece on either refuses the move, although the other way is open. A
    // piece on (1, 5) changes nothing, since that cell is on the straight way, which a bishop does
    // not have.
    expectCases(kAll, kBishop,
                {
                    {{5, 5}, {12, 12}, {}, true},
                    {{4, 4}, {12, 12}, {}, false},  // 8 steps
                    {{5, 5}, {5, 5}, {}, false},
                    {{5, 5}, {5, 8}, {}, false},
                    {{5, 5}, {9, 5}, {}, false},
                    // across the seam
                    {{5, 3}, {8, 24}, {}, true},
                    {{5, 3}, {8, 24}, {{6, 2}}, false},
                    {{5, 3}, {8, 24}, {{7, 1}}, false},
                    {{5, 3}, {8, 24}, {{8, 1}, {4, 2}}, true},
                    {{5, 2}, {8, 23}, {{6, 1}}, false},
                    {{5, 2}, {8, 23}, {{7, 24}}, false},
                    {{6, 23}, {3, 2}, {}, true},
                    {{6, 23}, {3, 2}, {{5, 24}}, false},
                    {{6, 23}, {3, 2}, {{4, 1}}, false},
                    {{5, 1}, {12, 18}, {}, true},
                    {{4, 1}, {12, 17}, {}, false},
                    // blockers
                    {{2, 2}, {8, 8}, {{7, 7}}, false},
                    {{2, 2}, {8, 8}, {{8, 8}}, true},
                    {{2, 2}, {8, 8}, {{3, 3}, {4, 4}, {7, 7}}, false},
                    {{5, 5}, {8, 8}, {{4, 4}, {9, 9}}, true},  // behind it and beyond the target
                    // over the poles
                    {{1, 5}, {3, 18}, {{2, 4}}, true},
                    {{1, 5}, {3, 18}, {{2, 17}}, false},
                    {{1, 5}, {3, 18}, {{1, 16}}, false},
                    {{1, 5}, {1, 16}, {{1, 4}, {1, 6}, {1, 15}, {1, 17}, {2, 5}, {2, 16}}, true},  // one step
                    {{1, 5}, {1, 18}, {}, true},
                    {{1, 23}, {1, 10}, {}, true},
                    {{3, 20}, {3, 11}, {}, true},
                    {{3, 20}, {3, 11}, {{1, 9}}, false},
                    {{1, 5}, {7, 22}, {}, true},   // row 1 reaches row 7
                    {{1, 5}, {8, 23}, {}, false},  // but not row 8
                    {{7, 3}, {1, 20}, {}, true},
                    {{7, 3}, {2, 21}, {}, false},
                    {{12, 1}, {6, 8}, {}, true},
                    {{12, 1}, {6, 8}, {{12, 14}}, false},
                    {{12, 5}, {6, 22}, {}, true},
                    {{12, 5}, {5, 23}, {}, false},  // 8 steps
                    // the cell two diagonal ways reach needs both clear
                    {{2, 5}, {1, 17}, {}, true},
                    {{2, 5}, {1, 17}, {{1, 6}}, false},
                    {{2, 5}, {1, 17}, {{1, 4}}, false},
                    {{2, 5}, {1, 17}, {{1, 5}, {1, 17}}, true},
                });
}

// The queen has the rook's and the bishop's ways with the same limit of 7 steps, over the poles
// too: (3, 5) to (5, 17) is 3 + 5 - 1 = 7, and (6, 17) would be 8. When a straight and a diagonal
// way lead to the same cell, one open kind of way is enough.
TEST(Queen, SlidesStraightOrDiagonallyAndCrossesThePolesBothWays) {
    // Row 4 shows the two kinds meeting: (4, 10) to (4, 3) is 7 steps along the row, and also 7
    // over the pole through (3, 11), (2, 12), (1, 13), (1, 24), (2, 1) and (3, 2). Only a piece on
    // each way refuses it. From (1, 5) to (2, 17) the straight way uses (1, 17) and the diagonal
    // ways (1, 16) and (1, 18). The bishop's rule still holds, so with (1, 17) taken both diagonal
    // cells must be clear.
    expectCases(kAll, kQueen,
                {
                    {{6, 12}, {6, 19}, {}, true},
                    {{6, 12}, {6, 20}, {}, false},
                    {{5, 12}, {12, 12}, {}, true},
                    {{4, 12}, {12, 12}, {}, false},
                    {{5, 5}, {12, 12}, {}, true},
                    {{4, 4}, {12, 12}, {}, false},
                    {{5, 5}, {5, 5}, {}, false},
                    {{5, 5}, {7, 6}, {}, false},
                    // across the seam
                    {{5, 3}, {5, 20}, {}, true},
                    {{5, 3}, {5, 19}, {}, false},
                    {{5, 22}, {5, 5}, {}, true},
                    {{5, 22}, {5, 6}, {}, false},
                    {{5, 3}, {5, 20}, {{5, 1}}, false},
                    {{5, 3}, {5, 20}, {{5, 22}}, false},
                    {{5, 3}, {5, 20}, {{5, 20}, {5, 4}}, true},
                    {{5, 2}, {8, 23}, {}, true},
                    {{8, 23}, {5, 2}, {}, true},
                    {{5, 2}, {8, 23}, {{6, 1}}, false},
                    {{8, 23}, {5, 2}, {{7, 24}}, false},
                    {{5, 5}, {8, 8}, {{6, 6}}, false},
                    // straight over the pole
                    {{2, 5}, {3, 17}, {}, true},
                    {{2, 5}, {3, 17}, {{1, 5}}, false},
                    {{2, 5}, {3, 17}, {{1, 17}}, false},
                    {{2, 5}, {3, 17}, {{2, 17}}, false},
                    {{2, 5}, {3, 17}, {{3, 17}}, true},
                    {{3, 5}, {5, 17}, {}, true},
                    {{3, 5}, {6, 17}, {}, false},
                    {{10, 5}, {8, 17}, {}, true},
                    {{10, 5}, {7, 17}, {}, false},
                    {{2, 20}, {3, 8}, {}, true},
                    {{7, 4}, {1, 16}, {}, true},
                    {{7, 4}, {1, 16}, {{3, 4}}, false},
                    {{7, 4}, {2, 16}, {}, false},
                    {{6, 4}, {12, 16}, {}, true},
                    {{12, 3}, {6, 15}, {{12, 15}}, false},
                    {{12, 3}, {12, 15}, {{12, 15}}, true},
                    {{1, 7}, {1, 19}, {{1, 3}, {1, 22}}, true},
                    // row 4: along the row or over the north pole
                    {{4, 10}, {4, 3}, {{2, 12}}, true},
                    {{4, 10}, {4, 3}, {{4, 6}}, true},
                    {{4, 10}, {4, 3}, {{2, 12}, {4, 6}}, false},
                    {{9, 10}, {9, 17}, {{11, 8}}, true},
                    {{9, 10}, {9, 17}, {{11, 8}, {9, 14}}, false},
                    // rows 1 and 2: straight over the pole, or both diagonal ways
                    {{1, 5}, {2, 17}, {{1, 17}}, true},
                    {{1, 5}, {2, 17}, {{1, 16}}, true},
                    {{1, 5}, {2, 17}, {{1, 17}, {1, 18}}, false},
                    {{1, 5}, {2, 17}, {{1, 16}, {1, 18}}, true},
                    {{12, 5}, {11, 17}, {{12, 17}}, true},
                    {{12, 5}, {11, 17}, {{12, 17}, {12, 16}}, false},
                });
}

// The matador moves like a queen limited to 2 steps. On the longer step the one cell between must
// be clear, while a piece on the target never stops it here. From a polar row a single step
// reaches the opposite column and its two neighbours: 16, 17 and 18 from (1, 5). From row 2 the
// crossing is already the second step, so (2, 17) and (2, 18) are out of reach.
TEST(Matador, MovesTwoCellsAnyWayAndCrossesThePoles) {
    // Run only for the Infinity controllers, as the frame tests do with this kind. The last group
    // repeats the queen's rule at its shortest: (2, 5) to (1, 17) goes straight through (1, 5), or
    // diagonally through (1, 4) and (1, 6). It fails only when the straight cell and at least one
    // diagonal cell are taken.
    expectCases(kInfinity, kMatador,
                {
                    {{6, 12}, {7, 13}, {}, true},
                    {{6, 12}, {8, 14}, {}, true},
                    {{6, 12}, {6, 14}, {}, true},
                    {{6, 12}, {4, 12}, {}, true},
                    {{6, 12}, {4, 10}, {}, true},
                    {{6, 12}, {5, 12}, {}, true},
                    {{6, 12}, {6, 15}, {}, false},
                    {{6, 12}, {7, 14}, {}, false},
                    {{6, 12}, {9, 15}, {}, false},
                    {{6, 12}, {8, 13}, {}, false},
                    {{6, 12}, {8, 14}, {{7, 13}}, false},
                    {{6, 12}, {8, 14}, {{8, 14}}, true},
                    {{6, 12}, {7, 13}, {{7, 13}}, true},
                    // the seam
                    {{6, 1}, {6, 23}, {}, true},
                    {{6, 1}, {6, 24}, {}, true},
                    {{6, 1}, {6, 23}, {{6, 24}}, false},
                    {{6, 24}, {6, 2}, {{6, 1}}, false},
                    {{6, 2}, {4, 24}, {{5, 1}}, false},
                    {{6, 23}, {8, 1}, {{7, 24}}, false},
                    {{6, 1}, {7, 24}, {{7, 24}}, true},
                    // rows do not wrap
                    {{12, 5}, {1, 5}, {}, false},
                    {{1, 5}, {12, 5}, {}, false},
                    {{11, 5}, {1, 5}, {}, false},
                    // over the poles
                    {{1, 5}, {1, 17}, {}, true},
                    {{1, 5}, {1, 16}, {}, true},
                    {{1, 5}, {1, 18}, {}, true},
                    {{1, 5}, {1, 15}, {}, false},
                    {{1, 5}, {1, 19}, {}, false},
                    {{1, 20}, {1, 8}, {}, true},
                    {{1, 20}, {1, 7}, {}, true},
                    {{1, 20}, {1, 9}, {}, true},
                    {{1, 20}, {2, 8}, {}, true},
                    {{12, 5}, {12, 17}, {}, true},
                    {{12, 5}, {12, 16}, {}, true},
                    {{12, 5}, {12, 18}, {}, true},
                    {{2, 5}, {1, 16}, {}, false},
                    {{2, 5}, {2, 17}, {}, false},
                    {{2, 5}, {2, 18}, {}, false},
                    {{1, 1}, {1, 14}, {}, true},
                    {{1, 14}, {1, 1}, {}, true},
                    {{1, 23}, {1, 10}, {}, true},
                    {{1, 10}, {1, 23}, {}, true},
                    {{1, 1}, {2, 13}, {}, true},
                    {{2, 2}, {1, 14}, {}, true},
                    {{2, 22}, {1, 10}, {}, true},
                    // the opposite meridian one row off the polar row: both diagonal
                    // ways clear, or the straight way clear
                    {{1, 5}, {2, 17}, {{1, 17}}, true},
                    {{1, 5}, {2, 17}, {{1, 16}}, true},
                    {{1, 5}, {2, 17}, {{1, 18}}, true},
                    {{1, 5}, {2, 17}, {{1, 16}, {1, 17}}, false},
                    {{1, 5}, {2, 17}, {{1, 18}, {1, 17}}, false},
                    {{2, 5}, {1, 17}, {{1, 5}}, true},
                    {{2, 5}, {1, 17}, {{1, 4}, {1, 6}}, true},
                    {{2, 5}, {1, 17}, {{1, 5}, {1, 4}}, false},
                    {{2, 5}, {1, 17}, {{1, 5}, {1, 6}}, false},
                    {{12, 5}, {11, 17}, {{12, 16}, {12, 17}}, false},
                    {{11, 20}, {12, 8}, {{12, 19}, {12, 21}}, true},
                    {{11, 20}, {12, 8}, {{12, 19}, {12, 20}}, false},
                });
}

}  // namespace
}  // namespace orb::test
