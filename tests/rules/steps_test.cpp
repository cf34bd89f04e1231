// King, knight and jester steps and leaps; pawn and delegate steps with their
// capture lists.
#include "board/census.h"
#include "kind_cases.h"

namespace orb::test {
namespace {

// White again, to match the side the board starts with; the king, like the unpromoted queen, has
// number 0.
const PieceId kKing{Side::White, Kind::King, 0};
const PieceId kKnight{Side::White, Kind::Knight, 1};
const PieceId kJester{Side::White, Kind::Jester, 1};
const PieceId kPawn{Side::White, Kind::Pawn, 1};
const PieceId kDelegate{Side::White, Kind::Delegate, 1};

// The board holds nothing but the mover in these cases, so moves that need a piece to take must be
// written out separately.
std::vector<Case> allValid(Cell from, std::initializer_list<Cell> targets) {
    std::vector<Case> out;
    for (Cell t : targets) out.push_back({from, t, {}, true});
    return out;
}
// A false here covers two outcomes, a refusal and no verdict at all, because valid() turns a
// missing verdict into false.
std::vector<Case> allInvalid(Cell from, std::initializer_list<Cell> targets) {
    std::vector<Case> out;
    for (Cell t : targets) out.push_back({from, t, {}, false});
    return out;
}

// From a polar row the upward steps land on the same row, 12 columns on and one to either side:
// (1, 12) reaches columns 23, 24 and 1. One row further in, the opposite column is two steps away,
// so (2, 5) to (1, 17) fails.
TEST(King, StepsToTheEightCellsAroundItAcrossTheSeamAndOverThePole) {
    std::vector<Case> cases;
    for (const auto& part : {
             allValid({6, 8}, {{5, 7}, {5, 8}, {5, 9}, {6, 7}, {6, 9}, {7, 7}, {7, 8}, {7, 9}}),
             allInvalid({6, 8}, {{6, 8}, {8, 8}, {6, 10}, {4, 6}}),
             allValid({6, 24}, {{6, 1}, {5, 1}, {7, 1}}),
             allValid({6, 1}, {{6, 24}, {5, 24}, {7, 24}}),
             allValid({1, 12}, {{1, 24}, {1, 23}, {1, 1}}),
             allValid({12, 3}, {{12, 15}, {12, 14}, {12, 16}}),
             allValid({12, 24}, {{12, 12}, {12, 13}, {12, 11}}),
             allValid({1, 5}, {{1, 16}, {1, 17}, {1, 18}}),
             allInvalid({1, 5}, {{2, 17}, {12, 5}}),
             allInvalid({2, 5}, {{1, 17}}),
             allInvalid({6, 1}, {{6, 13}}),
         })
        cases.insert(cases.end(), part.begin(), part.end());
    cases.push_back({{6, 8}, {5, 8}, {{5, 8}}, true});  // onto a piece: the own-piece test decides later
    expectCases(kAll, kKing, cases);
}

// A leap past the north pole folds back: row 0 becomes 1 and row -1 becomes 2, with 12 added to
// the column. From (1, 5), two rows up and one column aside gives (2, 16) and (2, 18); one row up
// and two aside gives (1, 15) and (1, 19).
TEST(Knight, LeapsOverPiecesAcrossTheSeamAndOverThePoles) {
    std::vector<Case> cases;
    for (const auto& part : {
             allValid({5, 5}, {{6, 7}, {6, 3}, {4, 7}, {4, 3}, {7, 6}, {7, 4}, {3, 6}, {3, 4}}),
             allInvalid({5, 5}, {{6, 6}, {7, 7}, {5, 7}, {5, 5}}),
             allValid({6, 1}, {{8, 24}, {4, 24}, {7, 23}, {5, 23}}),
             allValid({6, 2}, {{7, 24}, {5, 24}}),
             allValid({6, 23}, {{7, 1}}),
             allValid({6, 24}, {{8, 1}, {4, 1}, {7, 2}, {5, 2}}),
             allValid({1, 5}, {{1, 15}, {1, 19}, {2, 16}, {2, 18}}),
             allValid({2, 3}, {{1, 14}, {1, 16}}),
             allValid({1, 20}, {{2, 9}, {2, 7}, {1, 10}, {1, 6}}),
             allValid({12, 5}, {{12, 15}, {12, 19}, {11, 16}, {11, 18}}),
             allValid({11, 3}, {{12, 14}, {12, 16}}),
             allInvalid({1, 5}, {{1, 17}}),
             allInvalid({3, 5}, {{1, 17}}),
         })
        cases.insert(cases.end(), part.begin(), part.end());
    // Fills the cells between start and target, so any check of the way would refuse this leap.
    cases.push_back({{5, 5}, {7, 6}, {{5, 6}, {6, 5}, {6, 6}, {7, 6}}, true});
    expectCases(kAll, kKnight, cases);
}

// The same folding with a leap of three: row -2 becomes 3, so (1, 5) reaches (3, 16) and (3, 18).
// Three columns aside gives 17 - 3 = 14 and 17 + 3 = 20 on row 1.
TEST(Jester, LeapsOneByThreeAcrossTheSeamAndOverThePoles) {
    std::vector<Case> cases;
    for (const auto& part : {
             allValid({5, 5}, {{6, 8}, {6, 2}, {4, 8}, {4, 2}, {8, 6}, {8, 4}, {2, 6}, {2, 4}}),
             allInvalid({5, 5}, {{6, 7}, {7, 6}, {5, 8}}),
             allValid({6, 1}, {{7, 22}, {5, 22}, {9, 24}, {3, 24}}),
             allValid({6, 2}, {{7, 23}}),
             allValid({6, 3}, {{5, 24}}),
             allValid({6, 22}, {{7, 1}}),
             allValid({6, 23}, {{5, 2}}),
             allValid({6, 24}, {{9, 1}, {3, 1}, {7, 3}, {5, 3}}),
             allValid({1, 5}, {{1, 14}, {1, 20}, {3, 16}, {3, 18}}),
             allValid({2, 5}, {{2, 16}, {2, 18}}),
             allValid({3, 5}, {{1, 16}}),
             allValid({12, 20}, {{12, 11}, {12, 5}}),
             allValid({11, 20}, {{11, 9}, {11, 7}}),
             allValid({10, 20}, {{12, 9}}),
             allInvalid({2, 5}, {{1, 17}, {1, 16}}),
         })
        cases.insert(cases.end(), part.begin(), part.end());
    expectCases(kInfinity, kJester, cases);
}

// The pawn steps in all four straight directions, so none is forward. Straight over the pole is a
// step and needs an empty cell; diagonally over it, to (1, 16) or (1, 18) from (1, 5), needs a
// piece to take.
TEST(Pawn, StepsOrthogonallyAndTakesDiagonally) {
    std::vector<Case> cases;
    for (const auto& part : {
             allValid({5, 10}, {{4, 10}, {6, 10}, {5, 9}, {5, 11}}),
             allInvalid({5, 10}, {{4, 9}, {6, 11}, {7, 10}, {5, 12}}),
             allValid({5, 1}, {{5, 24}}),
             allValid({5, 24}, {{5, 1}}),
             allValid({1, 5}, {{1, 17}}),
             allValid({12, 12}, {{12, 24}}),
             allInvalid({2, 5}, {{2, 17}}),
             allInvalid({1, 5}, {{12, 5}, {1, 16}}),
         })
        cases.insert(cases.end(), part.begin(), part.end());
    // These cases put a piece on the target, which turns each answer round: the straight step is
    // now refused and the diagonal accepted.
    for (Case k : std::vector<Case>{
             {{5, 1}, {4, 24}, {{4, 24}}, true},  // takes across the seam
             {{5, 1}, {5, 24}, {{5, 24}}, false},
             {{1, 5}, {1, 17}, {{1, 17}}, false},  // never straight over the pole
             {{1, 5}, {1, 16}, {{1, 16}}, true},
             {{1, 5}, {1, 18}, {{1, 18}}, true},
             {{12, 12}, {12, 23}, {{12, 23}}, true},
             {{12, 12}, {12, 1}, {{12, 1}}, true},
             {{5, 10}, {6, 11}, {{6, 11}}, true},
             {{5, 10}, {6, 10}, {{6, 10}}, false},
             {{5, 10}, {7, 10}, {{7, 10}}, false},  // not a step of either pattern
         })
        cases.push_back(k);
    expectCases(kAll, kPawn, cases);
}

// The pawn's two patterns exchanged: diagonal cells must be empty, straight ones must hold an
// enemy, and the same holds over the pole.
TEST(Delegate, StepsDiagonallyAndTakesOrthogonally) {
    std::vector<Case> cases;
    for (const auto& part : {
             allValid({6, 10}, {{5, 9}, {5, 11}, {7, 9}, {7, 11}}),
             allInvalid({6, 10}, {{5, 10}, {6, 9}, {6, 11}, {7, 10}}),
             allValid({6, 24}, {{5, 1}, {7, 1}}),
             allValid({6, 1}, {{5, 24}, {7, 24}}),
             allValid({1, 5}, {{1, 16}, {1, 18}, {2, 4}, {2, 6}}),
             allValid({12, 20}, {{12, 9}, {12, 7}}),
             allValid({1, 12}, {{1, 23}, {1, 1}}),
             allValid({1, 13}, {{1, 24}, {1, 2}}),
             allInvalid({2, 5}, {{2, 16}}),
             allInvalid({1, 5}, {{2, 17}}),
         })
        cases.insert(cases.end(), part.begin(), part.end());
    for (Case k : std::vector<Case>{
             {{6, 10}, {5, 11}, {{5, 11}}, false},
             {{6, 10}, {5, 10}, {{5, 10}}, true},
             {{6, 24}, {6, 1}, {{6, 1}}, true},
             {{6, 24}, {7, 1}, {{7, 1}}, false},
             {{6, 1}, {6, 24}, {{6, 24}}, true},
             {{1, 5}, {1, 17}, {{1, 17}}, true},  // takes straight over the pole
             {{1, 5}, {1, 16}, {{1, 16}}, false},
             {{12, 20}, {12, 8}, {{12, 8}}, true},
             {{1, 12}, {1, 24}, {{1, 24}}, true},
             {{1, 13}, {1, 1}, {{1, 1}}, true},
         })
        cases.push_back(k);
    expectCases(kInfinity, kDelegate, cases);
}

// Every enemy piece of the rule set's list can be taken, on the capture
// pattern only, and the pieces of the side to move are left to the own-piece test.
TEST(StepAndCaptureLists, EveryEnemyOfTheListCountsAndOwnPiecesDoNot) {
    for (const Profile* p : kAll) {
        Board b(*p);
        for (const PieceId& mover : {kPawn, kDelegate}) {
            if (mover.kind == Kind::Delegate && !p->infinity()) continue;
            const bool pawn = mover.kind == Kind::Pawn;
            const Cell from{6, 10}, orthogonal{5, 10}, diagonal{5, 11};
            for (const PieceId& piece : censusSlots(p->rules)) {
                // One id has one place on the board: putting the mover on its start would take it
                // off the target again and leave that cell empty.
                if (piece == mover) continue;
                for (Cell at : {orthogonal, diagonal}) {
                    b.clear();
                    b.place(piece, at);
                    bool enemy = piece.side == Side::Black;
                    // For the pawn this is true on (5, 11), for the delegate on (5, 10), as the
                    // comparison with pawn swaps the cells.
                    bool takes = enemy && ((at == diagonal) == pawn);
                    // An own piece does not count as standing there, so a white rook on (5, 10)
                    // leaves the pawn's step accepted by this validation.
                    bool steps = !enemy && ((at == orthogonal) == pawn);
                    EXPECT_EQ(b.valid(mover, from, at), takes || steps)
                        << p->name << ": " << pieceKey(*p, mover) << " to " << at << " onto " << pieceKey(*p, piece);
                }
            }
        }
    }
}

TEST(StepAndCaptureLists, BlackToMoveTakesWhitePieces) {
    for (const Profile* p : kAll) {
        Board b(*p);
        // load() does not set the side to move, so without this the black pawn would get no
        // verdict.
        b.c.move.turncolor = Side::Black;
        const PieceId blackPawn{Side::Black, Kind::Pawn, 3};
        b.place({Side::White, Kind::Rook, 1}, {4, 4});
        b.place({Side::White, Kind::Rook, 2}, {4, 5});
        EXPECT_TRUE(b.valid(blackPawn, {5, 5}, {4, 4})) << p->name;
        // The pawn is still on (5, 5), because valid() judges a move without making it.
        EXPECT_FALSE(b.valid(blackPawn, {4, 5})) << p->name;
        // A black piece is no enemy of black.
        b.place({Side::Black, Kind::Rook, 1}, {6, 6});
        EXPECT_FALSE(b.valid(blackPawn, {6, 6})) << p->name;
    }
}

TEST(StepAndCaptureLists, APromotedPawnTakesNoMoreRoomAndItsQueenIsTaken) {
    Board b(profiles::singleInfinity);
    Position::Edit(b.c.position, b.c.engine.log()).set({Side::Black, Kind::Pawn, 2}, 0, 1200, 1200);
    // The queen takes the number of the pawn she replaces, whose own entry now lies off the board.
    b.place({Side::Black, Kind::Queen, 2}, {5, 11});
    EXPECT_TRUE(b.valid(kPawn, {6, 10}, {5, 11}));
    // The queen still stands on (5, 11), since nothing was really taken; the step goes to the
    // empty cell beside her.
    EXPECT_TRUE(b.valid(kPawn, {6, 10}, {5, 10}));
}

}  // namespace
}  // namespace orb::test
