// Moves along a line: a black piece that moves along a line, a capture or a
// quiet move, no longer hides with its own body the white piece behind it
// on that line. Its cell is judged with the piece standing there.
#include <gtest/gtest.h>

#include <random>

#include "computer/attack_routines.h"
#include "computer/leapers.h"
#include "computer/pawn_moves.h"
#include "computer/sliders.h"
#include "computer/turn_driver.h"
#include "fixture.h"
#include "play/bookkeeping.h"
#include "support/soak.h"

namespace orb::test {
namespace {

// The movers of the quiet-move wheel.
const std::pair<const char*, Stage> kWheelMovers[] = {
    {"noThreatsKnight13", static_cast<Stage>(noThreatsKnight13)},
    {"noThreatsJester", static_cast<Stage>(noThreatsJester)},
    {"noThreatsRook", noThreatsRook},
    {"noThreatsBishop", noThreatsBishop},
    {"noThreatsGhost", noThreatsGhost},
    {"noThreatsNinja", noThreatsNinja},
    {"queenMove", static_cast<Stage>(queenMove)},
    {"genieMove", static_cast<Stage>(genieMove)},
    {"goPawn", static_cast<Stage>(goPawn)},
    {"goDelegate", static_cast<Stage>(goDelegate)},
};

struct LineCase {
    const char* what;
    const char* pieces;               // the kings stand far off unless placed
    const char* mover;                // the black piece that the position is about
    std::optional<ball::Cell> takes;  // a safe capture it makes, whatever the draw; none: it is not made
};

// The white piece next to the mover threatens it, so that its rescue runs
// and draws its escape start; the one behind it defends the first through
// the mover's cell.
const LineCase kLines[] = {
    {"the king along a row", "whiteking 11 22, whiterook1 6 6, whiterook2 6 2, blackking 6 5", "blackking", {}},
    {"the king along a column toward the pole", "whiterook1 1 5, whiterook2 5 5, blackking 2 5", "blackking", {}},
    {"the king along a diagonal", "whitebishop1 7 6, whitebishop2 4 3, blackking 6 5", "blackking", {}},
    {"the king across the column seam", "whiterook1 6 1, whiterook2 6 21, blackking 6 24", "blackking", {}},
    {"a rook along a row", "whiterook1 6 6, whiterook2 6 2, blackrook1 6 5", "blackrook1", {}},
    {"a queen along a column", "whiterook1 7 5, whiterook2 3 5, blackqueen0 6 5", "blackqueen0", {}},
    {"a queen along a diagonal", "whitebishop1 7 6, whitebishop2 4 3, blackqueen0 6 5, blackking 9 17",
     "blackqueen0", {}},
    // Controls: the same captures where nothing is behind, or a black piece
    // stands between.
    {"the king takes an undefended rook", "whiteking 11 22, whiterook1 6 6, blackking 6 5", "blackking",
     ball::Cell{6, 6}},
    {"a rook takes a rook whose defender a pawn holds off",
     "whiterook1 6 6, whiterook2 6 2, blackpawn1 6 3, blackrook1 6 5", "blackrook1", ball::Cell{6, 6}},
};

TEST(CapturesAlongALine, TheMovedPieceIsNeverLeftWhereWhiteTakesIt) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer})
        for (const LineCase& l : kLines)
            for (int draw = 0; draw <= 7; ++draw) {
                SCOPED_TRACE(std::string(p->name) + ": " + l.what + ", draw " + std::to_string(draw));
                ComputerBoard b(*p);
                b.putWithKings(l.pieces);
                Controller& c = b.c();
                // The escape's start; every later draw the lowest.
                const int queued[] = {draw};
                c.engine.random().queue(queued);
                c.engine.random().setMode(Random::Mode::Lowest);
                const soak::Snapshot before = soak::snapshot(c);
                ASSERT_TRUE(b.run(computerMove));
                const auto moved = soak::blackMove(c, before, soak::snapshot(c));
                ASSERT_TRUE(moved);
                EXPECT_EQ(pieceKey(*p, moved->piece), l.mover);
                if (l.takes) {
                    EXPECT_EQ((ball::Cell{moved->row, moved->col}), *l.takes);
                }
                EXPECT_FALSE(soak::whiteTakes(c, {moved->row, moved->col}))
                    << "to " << cellName(moved->row, moved->col);
            }
}

// The attack routines judge with the attacker on the target too.
TEST(CapturesAlongALine, AnAttackRoutineTakesOnlyWhereTheAttackerIsSafeOnceThere) {
    struct Case {
        const char* what;
        const char* routine;
        const char* pieces;
        bool takes;
    };
    const Case cases[] = {
        {"the king, a rook behind", "attackingKing2", "blackking 5 5, whiteknight1 5 6, whiterook1 5 2", false},
        {"the king, a black pawn between", "attackingKing2",
         "blackking 5 5, whiteknight1 5 6, whiterook1 5 2, blackpawn1 5 3", true},
        {"a bishop, a queen behind", "attackingBishop2", "blackbishop1 5 5, whiteknight1 6 6, whitequeen0 2 2", false},
        // The rook behind covers the target once the first has left its line.
        {"a rook onto an attacked rook its partner covers", "attackingRook2",
         "blackrook1 5 4, blackrook2 5 2, whiterook1 5 6, whitepawn1 6 7", true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ComputerBoard b(profiles::singlePlayer);
        b.putWithKings(t.pieces);
        EXPECT_EQ(b.run([&](Computer& k) { return attackingRoutine(k, t.routine); }), t.takes);
    }
}

// The quiet movers of the wheel, on random positions: a piece they move is
// never left where a white piece takes it, nor its king where white takes
// it when it stood safe before. (The white pieces that the move's promotion
// step makes are not counted: they stood as pawns and delegates on
// promotion columns, where a game never leaves them.)
TEST(QuietMovesAlongALine, TheMovedPieceIsNeverLeftWhereWhiteTakesIt) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        std::mt19937 rng(23);
        int moves = 0;
        const PieceId blackKing{Side::Black, Kind::King, 0};
        // By the white pieces that stood on the board before the move.
        auto kingTakeable = [&](const soak::Snapshot& before) {
            const Entry& king = *c.position.registry().at(blackKing);
            size_t i = 0;
            for (const PieceId& id : c.position.registry().declared()) {
                const Entry& e = *c.position.registry().at(id);
                if (id.side == Side::White && e.alive() == 1 && before[i].alive() == 1 &&
                    moveAllowed(c.position, id.kind, Side::White, {e.row(), e.col()}, {king.row(), king.col()}, true))
                    return true;
                ++i;
            }
            return false;
        };
        // A scattered king often stands attacked, and then no quiet move is made.
        for (int round = 0; round < 120; ++round) {
            scatter(c, rng);
            const soak::Snapshot entries = soak::snapshot(c);
            const bool kingSafe = !kingTakeable(entries);
            for (const auto& [name, mover] : kWheelMovers) {
                b.blackToMove();
                c.computer.isDanger = false;
                resetLockedPieces(c.computer);
                std::optional<Move> m;
                b.run([&, move = mover](Computer& k) {
                    if (move(k)) m = k.committed();
                    return 0;
                });
                if (!m) continue;
                ++moves;
                size_t i = 0;
                for (const PieceId& id : c.position.registry().declared()) {
                    const Entry& e = *c.position.registry().at(id);
                    if (id.side == Side::White && e.alive() == 1 && entries[i].alive() == 1) {
                        EXPECT_FALSE(moveAllowed(c.position, id.kind, Side::White, {e.row(), e.col()}, m->to, true))
                            << name << ": " << objectName(*p, m->piece) << " to " << cellName(m->to.row, m->to.col)
                            << " is taken by " << objectName(*p, id);
                    }
                    ++i;
                }
                if (kingSafe) {
                    EXPECT_FALSE(kingTakeable(entries)) << name << ": " << objectName(*p, m->piece) << " to "
                                                 << cellName(m->to.row, m->to.col) << " leaves the king takeable";
                }
                soak::restore(c, entries);
            }
        }
        EXPECT_GT(moves, 30);
    }
}

// Registry, census and the trial exclusion as they were after every attack
// routine and wheel mover that played nothing, on random positions; one
// that moved is undone.
TEST(MovesAlongALine, EveryJudgementWithThePieceMovedPutsThePositionBack) {
    std::vector<std::pair<std::string, Stage>> stages;
    for (std::string_view name : attackRoutineNames()) stages.emplace_back(name, nullptr);
    for (const auto& [name, mover] : kWheelMovers) stages.emplace_back(name, mover);
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        std::mt19937 rng(17);
        RestoreRuns runs;
        for (int round = 0; round < 30; ++round) {
            scatter(c, rng);
            const soak::Snapshot entries = soak::snapshot(c);
            for (const auto& [name, stage] : stages) {
                b.blackToMove();
                c.computer.isDanger = round % 2 == 0;  // the movers' danger mode now and then
                c.computer.marks.spunned.assign(c.computer.marks.spunned.size(), 0);
                ASSERT_TRUE(runs(c, entries, [&, mover = stage, routine = name] {
                    return b.run([&](Computer& k) { return mover ? mover(k) : attackingRoutine(k, routine); });
                })) << name;
            }
        }
        EXPECT_GT(runs.quiet, 40);
        EXPECT_GT(runs.moved, 40);
    }
}

}  // namespace
}  // namespace orb::test
