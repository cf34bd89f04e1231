/*
 * Checks the geometry of a board of 12 rows and 24 columns whose columns wrap and whose first and
 * last rows continue across a pole. Worked cases first pin down column wrapping, single steps,
 * whole ways and leaps. Counts over the whole board then show that polar cells have as many
 * neighbours as the others. The last test runs findWays and addReached against the stepping in the
 * reference code for every pair of cells, so the worked cases guard the rules and the comparison
 * guards the tables. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "reference/stepping.h"
#include "rules/ball.h"

namespace orb::ball {
namespace {

// Columns run from 1 to 24, so a multiple of 24 wraps to 24 and not to 0, and -11 + 24 gives 13.
// The meridian wraps the same way: 13 + 12 = 25 becomes 1.
TEST(Ball, ColumnsWrapAndTheMeridianIsTwelveColumnsOn) {
    EXPECT_EQ(wrapColumn(0), 24);
    EXPECT_EQ(wrapColumn(25), 1);
    EXPECT_EQ(wrapColumn(-11), 13);
    EXPECT_EQ(wrapColumn(48), 24);
    EXPECT_EQ(meridian(12), 24);
    EXPECT_EQ(meridian(13), 1);
    EXPECT_EQ(meridian(24), 12);
    EXPECT_EQ(meridian(1), 13);
}

// A crossing lands on column + 12 - dc and flips dr while dc is kept. From (1, 5) with dc 1 that
// is 5 + 12 - 1 = 16; from (12, 20) with dc -1 it is 33, which wraps to 9.
TEST(Ball, AStepOverThePoleStaysOnThePolarRowAndTurnsBack) {
    struct Case {
        Cell from;
        Heading h;
        Cell to;
        Heading after;
    };
    for (const Case& k : std::vector<Case>{
             {{1, 5}, {-1, 0}, {1, 17}, {1, 0}},     // straight: the opposite meridian
             {{1, 5}, {-1, 1}, {1, 16}, {1, 1}},     // growing columns: 11 on
             {{1, 5}, {-1, -1}, {1, 18}, {1, -1}},   // falling columns: 11 back
             {{12, 20}, {1, 1}, {12, 7}, {-1, 1}},   // across the seam too
             {{12, 20}, {1, -1}, {12, 9}, {-1, -1}},
             {{6, 24}, {0, 1}, {6, 1}, {0, 1}},      // the seam
         }) {
        // A copy, since advance turns the heading in place and the case's own is still needed
        // below.
        Heading h = k.h;
        bool crossed = false;
        EXPECT_EQ(advance(k.from, h, crossed), k.to) << k.from;
        EXPECT_EQ(h.dr, k.after.dr);
        // A step that should change the row but ends on the same one has crossed a pole. The seam
        // case keeps its row too, but its dr is 0, so it must not report a crossing.
        EXPECT_EQ(crossed, k.from.row == k.to.row && k.h.dr != 0);
    }
}

// The cells strictly between, for each way the atom finds.
std::vector<std::vector<Cell>> between(Cell from, Cell to, Atom atom, int reach) {
    // A way with nothing between still adds an empty list. That keeps one direct step, written
    // {{}} in the cases, apart from no way at all, written {}.
    FoundWays ways;
    findWays(from, to, atom, reach, ways);
    std::vector<std::vector<Cell>> out;
    for (const WayRef& w : ways) {
        out.emplace_back();
        for (int i = 0; i < w.count; ++i) out.back().push_back(cellOfNumber(w.between[i]));
    }
    return out;
}

// The first case climbs from (3, 5) to (1, 7), crosses to 7 + 12 - 1 = 18 and comes down to (3,
// 20): five steps, four cells between. The crossing counts as a step of the reach, so (2, 3) to
// (2, 15) needs three and is not found within 2.
TEST(Ball, WaysOverThePolesFollowThePoleFormulas) {
    using Cells = std::vector<Cell>;
    struct Case {
        Cell from, to;
        Atom atom;
        int reach;
        std::vector<Cells> ways;
    };
    const Atom D = Atom::Diagonal, O = Atom::Orthogonal;
    for (const Case& k : std::vector<Case>{
             {{3, 5}, {3, 20}, D, 7, {{{2, 6}, {1, 7}, {1, 18}, {2, 19}}}},
             {{3, 20}, {3, 11}, D, 7, {{{2, 21}, {1, 22}, {1, 9}, {2, 10}}}},
             {{10, 5}, {10, 20}, D, 7, {{{11, 6}, {12, 7}, {12, 18}, {11, 19}}}},
             {{7, 3}, {1, 20}, D, 7, {{{6, 4}, {5, 5}, {4, 6}, {3, 7}, {2, 8}, {1, 9}}}},
             {{12, 1}, {6, 8}, D, 7, {{{12, 14}, {11, 13}, {10, 12}, {9, 11}, {8, 10}, {7, 9}}}},
             {{1, 14}, {3, 3}, D, 7, {{{1, 1}, {2, 2}}}},
             {{1, 23}, {1, 10}, D, 7, {{}}},
             {{1, 1}, {1, 14}, D, 7, {{}}},
             {{2, 5}, {1, 17}, D, 7, {{{1, 4}}, {{1, 6}}}},  // two ways beside the meridian
             {{2, 24}, {1, 12}, D, 2, {{{1, 23}}, {{1, 1}}}},
             {{12, 5}, {11, 17}, D, 2, {{{12, 18}}, {{12, 16}}}},
             {{3, 5}, {6, 23}, D, 7, {}},  // 8 steps
             {{4, 10}, {4, 3}, D, 7, {{{3, 11}, {2, 12}, {1, 13}, {1, 24}, {2, 1}, {3, 2}}}},
             {{3, 5}, {5, 17}, O, 7, {{{2, 5}, {1, 5}, {1, 17}, {2, 17}, {3, 17}, {4, 17}}}},
             {{10, 20}, {8, 8}, O, 7, {{{11, 20}, {12, 20}, {12, 8}, {11, 8}, {10, 8}, {9, 8}}}},
             {{1, 12}, {1, 24}, O, 7, {{}}},
             {{1, 24}, {2, 12}, O, 2, {{{1, 12}}}},
             {{11, 3}, {12, 15}, O, 2, {{{12, 3}}}},
             {{2, 3}, {2, 15}, O, 2, {}},
             {{5, 3}, {5, 20}, O, 7, {{{5, 2}, {5, 1}, {5, 24}, {5, 23}, {5, 22}, {5, 21}}}},
         }) {
        // The lists are compared in order, so where two ways exist the order in which findWays
        // gives them is part of what is tested.
        EXPECT_EQ(between(k.from, k.to, k.atom, k.reach), k.ways) << k.from << " to " << k.to;
    }
}

// A leap adds its column offset to the meridian, where a diagonal step subtracts it: from (1, 5)
// with dc 2 it lands on 5 + 12 + 2 = 19. The row folds back at the pole, so row 1 - 3 = -2 becomes
// row 3, and row 12 + 1 = 13 becomes row 12.
TEST(Ball, LeapsOverThePoleLandBesideTheOppositeMeridian) {
    EXPECT_EQ(leap({1, 5}, -1, 2), (Cell{1, 19}));
    EXPECT_EQ(leap({1, 5}, -1, -2), (Cell{1, 15}));
    EXPECT_EQ(leap({1, 5}, -2, 1), (Cell{2, 18}));
    EXPECT_EQ(leap({2, 3}, -2, -1), (Cell{1, 14}));
    EXPECT_EQ(leap({1, 5}, -3, 1), (Cell{3, 18}));  // a camel leap of three rows
    EXPECT_EQ(leap({12, 20}, 1, 3), (Cell{12, 11}));
    EXPECT_EQ(leap({6, 24}, 2, 1), (Cell{8, 1}));
}

// Each pair is put to both predicates, so a step of one pattern must also be refused by the other.
// From (1, 5) the cell straight over the pole is (1, 17), and its neighbours (1, 16) and (1, 18)
// are the diagonal ones.
TEST(Ball, StepPatternsOfOneCell) {
    struct Case {
        Cell from, to;
        bool orthogonal, diagonal;
    };
    for (const Case& k : std::vector<Case>{
             {{1, 5}, {1, 17}, true, false},
             {{1, 5}, {1, 16}, false, true},
             {{1, 5}, {1, 18}, false, true},
             {{12, 20}, {12, 9}, false, true},
             {{12, 20}, {12, 7}, false, true},
             {{12, 20}, {12, 8}, true, false},
             {{1, 1}, {1, 24}, true, false},
             {{1, 1}, {2, 24}, false, true},
             {{1, 1}, {1, 12}, false, true},
             {{1, 1}, {1, 14}, false, true},
             {{1, 1}, {1, 13}, true, false},
             {{1, 24}, {1, 13}, false, true},
             {{1, 24}, {1, 11}, false, true},
             {{1, 24}, {1, 12}, true, false},
             {{1, 24}, {1, 1}, true, false},
             {{5, 24}, {6, 1}, false, true},
             {{5, 24}, {4, 1}, false, true},
             {{5, 24}, {5, 1}, true, false},
             {{5, 24}, {6, 24}, true, false},
             {{12, 7}, {1, 7}, false, false},  // rows do not wrap
             {{12, 7}, {1, 8}, false, false},
             {{2, 5}, {2, 16}, false, false},  // a crossing of one step joins a polar row to itself
             {{2, 5}, {2, 17}, false, false},
             {{2, 5}, {2, 18}, false, false},
             {{1, 5}, {2, 17}, false, false},
             {{1, 5}, {12, 17}, false, false},
             {{6, 8}, {6, 8}, false, false},
             {{6, 8}, {8, 8}, false, false},
             {{6, 8}, {6, 10}, false, false},
             {{0, 0}, {1, 1}, false, false},  // off the board: no step
         }) {
        EXPECT_EQ(orthogonalStep(k.from, k.to), k.orthogonal) << k.from << " to " << k.to;
        EXPECT_EQ(diagonalStep(k.from, k.to), k.diagonal) << k.from << " to " << k.to;
    }
}

// How many cells of the board the atom reaches from a cell, by any way.
int targets(Cell from, Atom atom, int reach) {
    // Counts cells and not ways: a cell reached by two ways adds one.
    int n = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            FoundWays w;
            findWays(from, {r, c}, atom, reach, w);
            n += w.count > 0;
        }
    return n;
}

// The poles take no neighbour away. The orthogonal steps of (1, 5) are (1, 4), (1, 6), (2, 5) and
// (1, 17); its diagonal ones are (2, 4), (2, 6), (1, 16) and (1, 18).
TEST(Ball, EveryCellHasFourStepsOfEachPatternAndEightLeaps) {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            Cell at{r, c};
            ASSERT_EQ(targets(at, Atom::Orthogonal, 1), 4) << at;
            ASSERT_EQ(targets(at, Atom::Diagonal, 1), 4) << at;
            ASSERT_EQ(targets(at, Atom::Knight, 1), 8) << at;
            ASSERT_EQ(targets(at, Atom::Camel, 1), 8) << at;
        }
}

// The precomputed tables against the stepping they replace: for every atom,
// every reach, every pair of cells (and cells off the board), the same ways
// in the same order with the same cells between, and the reached cells.
TEST(Ball, TablesHoldTheWaysTheSteppingFinds) {
    // The two sides use different types for a way, so each is turned into text holding its flags
    // and its cells in order. `cellsOf` hides how the cells are stored, and a failure prints
    // something readable.
    auto text = [](const auto& ways, auto cellsOf) {
        std::vector<std::string> out;
        for (const auto& w : ways) {
            std::string t = std::string(w.overPole ? "pole " : "") + (w.diagonal ? "diagonal " : "");
            for (Cell c : cellsOf(w)) t += std::to_string(c.row) + "," + std::to_string(c.col) + " ";
            out.push_back(t);
        }
        return out;
    };
    // Only the first `count` entries belong to the way; the rest of the array is filler.
    auto stepped = [](const reference::Way& w) {
        return std::vector<Cell>(w.between.begin(), w.between.begin() + w.count);
    };
    auto tabled = [](const WayRef& w) {
        std::vector<Cell> out;
        for (int i = 0; i < w.count; ++i) out.push_back(cellOfNumber(w.between[i]));
        return out;
    };
    std::vector<Cell> cells;
    // A border one cell wide surrounds the board, rows 0 to 13 and columns 0 to 25. That gives 364
    // cells, of which 288 are on the board.
    for (int r = 0; r <= kRows + 1; ++r)
        for (int c = 0; c <= kColumns + 1; ++c) cells.push_back({r, c});
    // Only riders have a range of reaches to try; a leaper is tested with 1 alone.
    for (Atom atom : {Atom::Orthogonal, Atom::Diagonal, Atom::Knight, Atom::Camel})
        for (int reach = 1; reach <= (rides(atom) ? kMaxReach : 1); ++reach)
            for (Cell from : cells) {
                // `reached` is filled by one call for the whole board, `expected` cell by cell
                // from the stepping. A start off the board has no ways, so there addReached must
                // add nothing.
                CellBits reached, expected;
                addReached(from, atom, reach, reached);
                for (Cell to : cells) {
                    reference::Ways w;
                    reference::waysTo(from, to, atom, reach, w);
                    FoundWays f;
                    findWays(from, to, atom, reach, f);
                    ASSERT_EQ(text(f, tabled), text(w, stepped)) << from << " to " << to << " reach " << reach;
                    // A target off the board has no way, so its coordinates are not passed to add.
                    if (w.count > 0) expected.add(to.row, to.col);
                }
                ASSERT_TRUE(reached == expected) << from << " reach " << reach;
            }
}

}  // namespace
}  // namespace orb::ball
