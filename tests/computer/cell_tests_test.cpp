// The attacked-cell and covered-cell tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <span>

#include "computer/cell_tests.h"
#include "fixture.h"
#include "rules/validation.h"

namespace orb::test {
namespace {

struct CellCase {
    const char* what;
    const Profile* profile;
    const char* pieces;
    ball::Cell cell;
    bool answer;  // attacked, or covered
    const char* selected;  // what `selected` names afterwards ("sentinel" when no trial ran)
};

std::string text(ball::Cell c) { return "(" + std::to_string(c.row) + ", " + std::to_string(c.col) + ")"; }

// The kings stand far off unless a case places them elsewhere.
const char* const kKings = "whiteking 11 20, blackking 2 8, ";

const CellCase kAttacked[] = {
    {"a pawn diagonally beside", &profiles::singleInfinity, "whitepawn1 6 12", {5, 13}, true, "sentinel"},
    {"a pawn beside in its row", &profiles::singleInfinity, "whitepawn1 5 12", {5, 13}, false, "white_king"},
    {"a pawn across the column seam", &profiles::singleInfinity, "whitepawn1 6 1", {5, 24}, true, "sentinel"},
    {"a pawn across the seam the other way", &profiles::singlePlayer, "whitepawn1 2 24", {1, 1}, true, "sentinel"},
    {"a pawn over the pole, 13 columns on", &profiles::singleInfinity, "whitepawn1 1 12", {1, 1}, true, "sentinel"},
    {"a pawn over the pole, 11 columns on", &profiles::singlePlayer, "whitepawn1 12 5", {12, 16}, true, "sentinel"},
    {"a pawn on the polar row 12 columns off", &profiles::singleInfinity, "whitepawn1 1 5", {1, 17}, false,
     "white_king"},
    {"a delegate beside in its row", &profiles::singleInfinity, "whitedelegate1 5 14", {5, 13}, true, "sentinel"},
    {"a delegate diagonally beside", &profiles::singleInfinity, "whitedelegate1 6 14", {5, 13}, false, "white_king"},
    {"a delegate across the column seam", &profiles::singleInfinity, "whitedelegate1 5 24", {5, 1}, true, "sentinel"},
    {"a delegate over the pole", &profiles::singleInfinity, "whitedelegate1 1 5", {1, 17}, true, "sentinel"},
    {"a rook across the column seam", &profiles::singleInfinity, "whiterook1 5 22", {5, 2}, true, "white_rook1"},
    {"a rook blocked by a piece", &profiles::singleInfinity, "whiterook1 5 22, blackpawn1 5 24", {5, 2}, false, "white_king"},
    {"the starting queen", &profiles::singlePlayer, "whitequeen0 3 3", {6, 6}, true, "white_queen0"},
    {"a knight over the pole", &profiles::singleInfinity, "whiteknight1 1 5", {2, 16}, true, "white_knight1"},
    {"a white piece defending another", &profiles::singleInfinity, "whitebishop1 3 3, whitepawn2 5 5", {5, 5}, true,
     "white_bishop1"},
    {"the king beside", &profiles::singlePlayer, "whiteking 6 13, blackking 2 2", {5, 12}, true, "white_king"},
};

TEST(AttackedCell, NeverClearsTheDangerFlagNorMovesAPiece) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 2 8, whitepawn3 9 9");
    Controller& c = b.c();
    c.computer.isDanger = true;
    const auto census = c.position.censusX();
    b.run([&](Computer& k) { return attacked(k, {5, 5}); });
    EXPECT_TRUE(c.move.isValid);
    EXPECT_TRUE(c.computer.isDanger);
    EXPECT_EQ(c.position.censusX(), census);
    EXPECT_EQ(c.move.currentPosition.row, 11);  // the white king, tried last
    EXPECT_EQ(c.move.currentPosition.col, 20);
    // A pawn that is not alive never attacks, whatever its entry holds.
    Position::Edit(c.position, c.engine.log()).set(b.id("whitepawn3"), 0, 6, 6);
    EXPECT_FALSE(b.run([&](Computer& k) { return attacked(k, {5, 5}); }));
}

// Pawns and delegates attack a cell exactly where the move check lets them
// take a piece standing on it: over the column seam and over the poles too.
// Each cell is asked empty, with the white piece and without it (the kings
// attack some cells), and compared with the move check's capture onto a
// black pawn there.
TEST(AttackedCell, PawnsAndDelegatesAttackWhereTheMoveCheckLetsThemTake) {
    const ball::Cell froms[] = {{1, 1}, {1, 24}, {1, 12}, {12, 5}, {12, 24}, {6, 1}, {6, 24}, {2, 13}};
    for (const char* kind : {"whitepawn1", "whitedelegate1"}) {
        ComputerBoard b(profiles::singleInfinity);
        Controller& c = b.c();
        b.put("whiteking 9 8, blackking 4 19");
        const PieceId white = b.id(kind), target = b.id("blackpawn9");
        auto attackedNow = [&](ball::Cell cell) { return b.run([&](Computer& k) { return attacked(k, cell); }); };
        for (const ball::Cell from : froms) {
            int taken = 0;
            for (int row = 1; row <= ball::kRows; ++row)
                for (int col = 1; col <= ball::kColumns; ++col) {
                    const ball::Cell cell{row, col};
                    if (cell == from || cell == ball::Cell{9, 8} || cell == ball::Cell{4, 19}) continue;
                    Position::Edit(c.position, c.engine.log()).set(white, 0, 0, 0);
                    const bool byOthers = attackedNow(cell);
                    Position::Edit(c.position, c.engine.log()).set(white, 1, from.row, from.col);
                    const bool answer = attackedNow(cell);
                    Position::Edit(c.position, c.engine.log()).set(target, 1, row, col);
                    const bool takes = moveAllowed(c.position, white.kind, Side::White, from, cell, true);
                    Position::Edit(c.position, c.engine.log()).set(target, 0, 0, 0);
                    EXPECT_EQ(answer, byOthers || takes) << kind << " on " << text(from) << ", cell " << text(cell);
                    taken += takes;
                }
            // Four cells, on a polar row two or three of them over the pole.
            EXPECT_EQ(taken, 4) << kind << " on " << text(from);
        }
    }
}

// The attacked-cell test with the piece standing on the cell: on random
// positions, for every legal move of a black piece, it answers as the plain
// test does on the board with that move made (a white piece on the cell
// taken off), and puts the registry, the census and the passed-over cell
// back as they were.
TEST(AttackedCell, WithThePieceStandingThereAnswersAsAfterTheMoveAndPutsAllBack) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        std::mt19937 rng(5);
        int attackedOnlyOnceThere = 0;
        for (int round = 0; round < 12; ++round) {
            ComputerBoard b(*p);
            Controller& c = b.c();
            scatter(c, rng);
            c.position.setPassOver(3, 7);  // a pass-over some caller left: the test sees every piece
            for (const PieceId& id : c.position.registry().declared()) {
                const Entry mover = *c.position.registry().at(id);
                if (id.side != Side::Black || mover.alive() != 1) continue;
                for (int row = 1; row <= ball::kRows; ++row)
                    for (int col = 1; col <= ball::kColumns; ++col) {
                        if (!moveAllowed(c.position, id.kind, Side::Black, {mover.row(), mover.col()}, {row, col},
                                         true))
                            continue;
                        const std::string before = position(c);
                        const bool there = b.run([&](Computer& k) { return attackedThere(k, id, {row, col}); });
                        ASSERT_EQ(position(c), before);
                        const bool now = b.run([&](Computer& k) { return attacked(k, {row, col}); });
                        // The move made by hand.
                        std::optional<PieceId> taken;
                        for (const PieceId& w : c.position.registry().declared()) {
                            const Entry& e = *c.position.registry().at(w);
                            if (w.side == Side::White && e.alive() == 1 && e.row() == row && e.col() == col) taken = w;
                        }
                        const Entry takenWas = taken ? *c.position.registry().at(*taken) : Entry{};
                        {
                            Position::Edit board(c.position, c.engine.log());
                            if (taken) board.set(*taken, 0, 0, 0);
                            board.set(id, 1, row, col);
                        }
                        c.position.clearPassOver();
                        const bool after = b.run([&](Computer& k) { return attacked(k, {row, col}); });
                        {
                            Position::Edit board(c.position, c.engine.log());
                            board.set(id, mover);
                            if (taken) board.set(*taken, takenWas);
                        }
                        c.position.setPassOver(3, 7);
                        ASSERT_EQ(there, after) << objectName(*p, id) << " to " << text({row, col});
                        attackedOnlyOnceThere += there && !now;
                    }
            }
        }
        EXPECT_GT(attackedOnlyOnceThere, 0);  // cells the piece hid from a white line
    }
}

const CellCase kCovered[] = {
    {"a pawn diagonally beside", &profiles::singleInfinity, "blackpawn2 4 14", {5, 13}, true, "sentinel"},
    {"a pawn across the column seam", &profiles::singleInfinity, "blackpawn2 4 24", {5, 1}, true, "sentinel"},
    {"a pawn over the pole", &profiles::singlePlayer, "blackpawn2 12 20", {12, 7}, true, "sentinel"},
    {"a pawn in its row gives no cover", &profiles::singlePlayer, "blackpawn2 5 14", {5, 13}, false, "black_king"},
    {"a rook across the column seam", &profiles::singleInfinity, "blackrook2 5 23", {5, 1}, true, "black_rook2"},
    {"a genie gives no cover", &profiles::singleInfinity, "blackgenie1 5 11", {5, 13}, false, "black_king"},
    {"a ghost gives no cover", &profiles::singleInfinity, "blackghost1 5 11", {5, 13}, false, "black_king"},
    {"queen 3", &profiles::singlePlayer, "blackqueen3 5 10", {5, 13}, true, "black_queen3"},
    {"the king beside", &profiles::singlePlayer, "blackking 6 13", {5, 13}, true, "black_king"},
};

// The two tests case by case, and what each leaves in the flags: the
// attacked-cell test the last trial's verdict (legal where nothing attacks)
// and the danger found however it was found; the covered-cell test the
// cover in `isValid`, and the danger only where a trial move found it.
struct CellTest {
    const char* name;
    bool (*run)(TrialMoves&, ball::Cell);
    std::span<const CellCase> cases;
    bool validIsAnswer;     // `isValid` ends as the answer (else as its opposite)
    bool dangerByTrialOnly;  // `isDanger` is set only by a trial move
    bool namesTheCell;      // a trial leaves the cell in `selected2` and black to move
};
const CellTest kCellTests[] = {
    {"attacked", attacked, kAttacked, false, false, true},
    {"covered", covered, kCovered, true, true, false},
};

TEST(CellTests, Cases) {
    for (const CellTest& t : kCellTests)
        for (const CellCase& k : t.cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + k.what);
            ComputerBoard b(*k.profile);
            b.put(std::string(kKings) + k.pieces);
            Controller& c = b.c();
            const PieceId sentinel{Side::White, Kind::Queen, 14};
            c.move.selected = sentinel;
            c.computer.isDanger = false;
            EXPECT_EQ(b.run([&](Computer& cp) { return t.run(cp, k.cell); }), k.answer);
            const bool tried = std::string(k.selected) != "sentinel";
            EXPECT_EQ(c.move.isValid, t.validIsAnswer == k.answer);
            EXPECT_EQ(c.computer.isDanger, k.answer && (tried || !t.dangerByTrialOnly));
            EXPECT_EQ(field(c, "selected"), tried ? k.selected : objectName(c.profile, sentinel));
            if (tried && t.namesTheCell) {
                EXPECT_EQ(field(c, "selected2"), cellName(k.cell.row, k.cell.col));
                EXPECT_EQ(c.move.turncolor, Side::Black);
            }
        }
}

TEST(CoveredCell, LeavesOutThePieceSelected3NamesAsASubstringDoes) {
    ComputerBoard b(profiles::singlePlayer);
    b.put("whiteking 11 20, blackking 6 13, blackpawn1 4 14, blackpawn12 6 14");
    Controller& c = b.c();
    auto coveredWith = [&](const std::string& named) {
        Computer k(c);
        if (named != "") k.nameSelected3(b.id(named));
        return covered(k, {5, 13});
    };
    // "black_pawn12" holds "pawn1": neither pawn counts; the king does.
    EXPECT_TRUE(coveredWith("blackpawn12"));
    EXPECT_EQ(field(c, "selected"), "black_king");
    // Named in selected3, the king is not tried and nothing else covers.
    Position::Edit(c.position, c.engine.log()).set(b.id("blackpawn1"), 0, 0, 0);
    Position::Edit(c.position, c.engine.log()).set(b.id("blackpawn12"), 0, 0, 0);
    c.computer.isDanger = true;
    EXPECT_FALSE(coveredWith("blackking"));
    EXPECT_TRUE(c.computer.isDanger);  // as on entry
    EXPECT_TRUE(coveredWith(""));
}

struct KingCase {
    const char* what;
    const Profile* profile;
    const char* pieces;  // the white king stands far off
    const char* mover;
    ball::Cell to;
    bool takeable;
};

const KingCase kKingCases[] = {
    {"a rook off a pole line", &profiles::singlePlayer, "blackking 6 1, blackrook1 5 2, whitebishop1 2 18",
     "blackrook1", {5, 1}, true},
    {"the same with no bishop", &profiles::singlePlayer, "blackking 6 1, blackrook1 5 2", "blackrook1", {5, 1}, false},
    {"a bishop off a column", &profiles::singleInfinity, "blackking 8 5, blackbishop1 6 5, whiterook1 2 5",
     "blackbishop1", {7, 6}, true},
    {"a rook along it", &profiles::singleInfinity, "blackking 8 5, blackrook1 6 5, whiterook1 2 5", "blackrook1",
     {7, 5}, false},
    {"a rook that takes the attacker", &profiles::singlePlayer, "blackking 8 5, blackrook1 2 3, whiterook1 2 5",
     "blackrook1", {2, 5}, false},
    {"a rook that blocks its line", &profiles::singleInfinity, "blackking 6 4, blackrook1 9 7, whiterook1 6 9",
     "blackrook1", {6, 7}, false},
    {"a capture that leaves the check", &profiles::singlePlayer,
     "blackking 6 4, whiterook1 6 9, whitebishop1 7 2, blackrook1 9 2", "blackrook1", {7, 2}, true},
    {"the king onto an attacked cell", &profiles::singlePlayer, "blackking 6 4, whiterook1 5 9", "blackking", {5, 4},
     true},
    {"the king off the line, behind it no longer", &profiles::singleInfinity, "blackking 6 4, whiterook1 6 9",
     "blackking", {6, 3}, true},
};

// Whether white may take the black king with the move made: the answer, and
// the position and flags put back as they were.
TEST(KingTakeableThere, JudgesTheKingWithTheMoveMade) {
    for (const KingCase& k : kKingCases) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        b.put(std::string("whiteking 11 20, ") + k.pieces);
        Controller& c = b.c();
        for (const bool flags : {false, true}) {
            c.move.isValid = flags;
            c.computer.isDanger = flags;
            const std::string before = position(c);
            const PieceId mover = b.id(k.mover);
            EXPECT_EQ(b.run([&](Computer& cp) { return kingTakeableThere(cp, mover, k.to); }), k.takeable);
            EXPECT_EQ(position(c), before);
            EXPECT_EQ(c.move.isValid, flags);
            EXPECT_EQ(c.computer.isDanger, flags);
        }
    }
}

// On random positions, every legal black move: the answer is what the
// attacked-cell test says of the king's cell once the move is made by hand,
// and the registry, the census and a passed-over cell are put back.
TEST(KingTakeableThere, AgreesWithTheMoveMadeByHandOnRandomPositions) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        std::mt19937 rng(9);
        int takeable = 0, safe = 0;
        for (int round = 0; round < 8; ++round) {
            ComputerBoard b(*p);
            Controller& c = b.c();
            scatter(c, rng);
            const PieceId king{Side::Black, Kind::King, 0};
            for (const soak::Move& m : soak::legalMoves(c, Side::Black)) {
                c.position.setPassOver(3, 7);
                const std::string before = position(c);
                const bool there = b.run([&](Computer& k) { return kingTakeableThere(k, m.piece, {m.row, m.col}); });
                ASSERT_EQ(position(c), before);
                const soak::Snapshot entries = soak::snapshot(c);
                {
                    Position::Edit board(c.position, c.engine.log());
                    for (const PieceId& w : c.position.registry().declared()) {
                        const Entry& e = *c.position.registry().at(w);
                        if (w.side == Side::White && e.alive() == 1 && e.row() == m.row && e.col() == m.col)
                            board.set(w, 0, 0, 0);
                    }
                    board.set(m.piece, c.position.registry().at(m.piece)->alive(), m.row, m.col);
                }
                c.position.clearPassOver();
                const Entry& k = *c.position.registry().at(king);
                const bool after = b.run([&](Computer& cp) { return attacked(cp, {k.row(), k.col()}); });
                soak::restore(c, entries);
                ASSERT_EQ(there, after) << objectName(*p, m.piece) << " to " << text({m.row, m.col});
                takeable += there;
                safe += !there;
            }
        }
        EXPECT_GT(takeable, 0);
        EXPECT_GT(safe, 0);
    }
}

}  // namespace
}  // namespace orb::test
