// The computer's commit, executeComp, and the king capture search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "computer/hit_lists.h"
#include "fixture.h"
#include "play/apply.h"
#include "play/move_check.h"

namespace orb::test {
namespace {

std::vector<std::string> sounds(Game& g) {
    std::vector<std::string> out;
    for (const auto& p : g.engine().audio().drain()) out.push_back(p.clip + " " + std::to_string(p.volume).substr(0, 3));
    return out;
}

// The fields of a trial move of the piece onto the cell, as the move check
// of the cell's name sets them, its verdict in `isValid`.
void trial(Controller& c, const std::string& piece, ball::Cell cell) {
    c.move.selected = findPiece(c.position, piece);
    loadSelected(c);
    c.move.selected2 = cell;
    sortBoneMove(c, cellName(cell.row, cell.col));
    c.move.isValid = examineMove(c).has_value();
}

TEST(ExecuteComp, PlaysOnlyAMoveThatIsLegalNow) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 2 8, blackrook1 5 3, whitepawn1 5 5");
    Controller& c = b.c();
    b.game().engine().audio().drain();
    const auto census = c.position.censusX();
    struct Refused {
        const char* what;
        ball::Cell cell;
        bool stale;
    };
    for (const Refused& r : {Refused{"a trial that failed", {6, 4}, false},
                             Refused{"a stale verdict on a blocked move", {5, 7}, true},
                             Refused{"a cell off the board", {13, 3}, true}}) {
        SCOPED_TRACE(r.what);
        trial(c, "black_rook1", r.cell);
        if (r.stale) c.move.isValid = true;
        executeComp(c);
        EXPECT_FALSE(c.move.isValid);
        EXPECT_EQ(b.entry("blackrook1"), "1 5 3");
        EXPECT_EQ(c.position.censusX(), census);
        EXPECT_EQ(c.position.thisturn(), 2);
        EXPECT_EQ(field(c, "selected"), "black_rook1");
        EXPECT_TRUE(sounds(b.game()).empty());
    }
}

// The computer's own commit checks its move again as the board stands: a
// verdict its trial left and a board changed since, or a cell off the board,
// play nothing and leave no move behind.
TEST(ExecuteComp, TheComputersCommitPlaysOnlyAMoveThatIsLegalNow) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 2 8, blackrook1 5 3, whitepawn1 5 5");
    Controller& c = b.c();
    b.game().engine().audio().drain();
    struct Refused {
        const char* what;
        ball::Cell cell;
        bool blocked;  // else the trial failed and another trial's verdict stands
    };
    for (const Refused& r : {Refused{"the way blocked since the trial", {5, 5}, true},
                             Refused{"a cell off the board", {13, 3}, false}}) {
        SCOPED_TRACE(r.what);
        Computer k(c);
        k.load(b.id("blackrook1"));
        ASSERT_EQ(k.checkMove(r.cell), r.blocked);
        if (r.blocked)
            b.put("whitepawn2 5 4");
        else
            c.move.isValid = true;
        const std::string before = position(c);
        EXPECT_FALSE(k.commit());
        EXPECT_FALSE(k.committed());
        EXPECT_FALSE(c.move.isValid);
        EXPECT_EQ(position(c), before);
        EXPECT_EQ(c.position.thisturn(), 2);
        EXPECT_TRUE(sounds(b.game()).empty());
        Position::Edit(c.position, c.engine.log()).set(b.id("whitepawn2"), 0, 0, 0);
    }
}

TEST(ExecuteComp, CommitsLikeAClickAndLeavesIsValidSet) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 2 8, blackrook1 5 3, whitepawn1 5 5");
    Controller& c = b.c();
    c.personsMove.previousPiece = b.id("whitepawn1");
    b.game().engine().audio().drain();
    trial(c, "black_rook1", {5, 5});
    executeComp(c);
    EXPECT_TRUE(c.move.isValid);
    EXPECT_EQ(b.entry("blackrook1"), "1 5 5");
    EXPECT_EQ(b.entry("whitepawn1"), "0 0 0");
    EXPECT_EQ(sounds(b.game()), (std::vector<std::string>{"killSound 0.3"}));
    EXPECT_EQ(c.exchange.killed, 0);
    EXPECT_EQ(field(c, "selected"), "dang");
    EXPECT_EQ(c.position.thisturn(), 1);
    EXPECT_EQ(field(c, "previousPiece"), "white_pawn1");  // the person's last move stays
    EXPECT_EQ(b.game().object("row5col5").renderer->material->shader, kShaderDiffuse);
    b.blackToMove();
    trial(c, "black_rook1", {7, 5});
    executeComp(c);
    EXPECT_EQ(sounds(b.game()), (std::vector<std::string>{"soundFile 0.1"}));
}

TEST(ExecuteComp, PromotesInTheSameCommit) {
    struct Case {
        const Profile* profile;
        const char* mover;
        ball::Cell target;
        const char* became;
    };
    // Black promotes on column 8 or 18, here by a capture: a delegate takes
    // orthogonally and becomes its genie (Infinity), a pawn diagonally and
    // becomes its queen.
    for (const Case& k : {Case{&profiles::singleInfinity, "blackdelegate2", {6, 8}, "blackgenie2"},
                          Case{&profiles::singlePlayer, "blackpawn4", {5, 8}, "blackqueen4"}}) {
        SCOPED_TRACE(k.mover);
        ComputerBoard b(*k.profile);
        b.put(std::string("whiteking 11 20, blackking 2 2, ") + k.mover + " 6 7, whiterook1 " +
              std::to_string(k.target.row) + " " + std::to_string(k.target.col));
        Controller& c = b.c();
        {
            Computer cp(c);
            cp.load(b.id(k.mover));
            ASSERT_TRUE(cp.checkMove(k.target));
            const std::optional<Move> m = cp.commit();
            ASSERT_TRUE(m);
            // The move it played, as self-play takes it.
            EXPECT_EQ(m->piece, b.id(k.mover));
            EXPECT_EQ(m->from, (ball::Cell{6, 7}));
            EXPECT_EQ(m->to, k.target);
            EXPECT_EQ(m->captured, std::vector{b.id("whiterook1")});
            EXPECT_EQ(m->promoted, std::vector{b.id(k.mover)});
            EXPECT_EQ(cp.committed()->piece, m->piece);
        }
        EXPECT_EQ(b.entry("whiterook1"), "0 0 0");
        EXPECT_EQ(c.position.registry().at(b.id(k.became))->alive(), 1);
        EXPECT_EQ(c.position.thisturn(), 1);
    }
}

// The computer's two commits, its own (TrialMoves::commit, its typed check
// made again) and executeComp (the check through the fields, as the person's
// cell click makes it), judge the same move alike and play the same move, on
// random boards with and without a cell passed over: legal moves, random
// pieces of both sides onto random cells and onto other pieces, and cells
// off the board.
TEST(ComputerCommits, JudgeAndPlayTheSameMoveAlikeOnRandomPositions) {
    std::mt19937 rng(20250301);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(std::string(p->name));
        ComputerBoard typed(*p), fields(*p);
        int played = 0, refused = 0;
        for (int n = 0; n < 20; ++n) {
            scatter(typed.c(), rng);
            const soak::Snapshot start = soak::snapshot(typed.c());
            const ball::Cell passed = n % 2 ? ball::Cell{pick(1, 12), pick(1, 24)} : ball::Cell{};
            std::vector<soak::Move> tries = soak::legalMoves(typed.c(), Side::Black);
            std::shuffle(tries.begin(), tries.end(), rng);
            tries.resize(std::min<size_t>(tries.size(), 30));
            std::vector<PieceId> pieces;
            for (const PieceId& id : typed.c().position.registry().declared())
                if (typed.c().position.registry().at(id)->alive() == 1) pieces.push_back(id);
            auto anyPiece = [&] { return pieces[static_cast<size_t>(pick(0, static_cast<int>(pieces.size()) - 1))]; };
            for (int t = 0; t < 30; ++t) {
                tries.push_back({anyPiece(), pick(1, 12), pick(1, 24)});
                // Onto another piece's cell: a capture, or a cell its own side holds.
                const Entry& onto = *typed.c().position.registry().at(anyPiece());
                tries.push_back({anyPiece(), onto.row(), onto.col()});
            }
            tries.push_back({tries.front().piece, 13, 3});
            tries.push_back({tries.front().piece, 0, 5});
            for (const soak::Move& m : tries) {
                const ball::Cell to{m.row, m.col};
                for (ComputerBoard* b : {&typed, &fields}) {
                    soak::restore(b->c(), start);
                    b->blackToMove();
                    b->c().position.setAlive(Side::White, true);
                    b->c().position.setAlive(Side::Black, true);
                    b->c().position.setPassOver(passed.row, passed.col);
                }
                std::optional<Move> mine;
                bool judged = false;
                {
                    Computer k(typed.c());
                    k.load(m.piece);
                    judged = k.checkMove(to);
                    mine = k.commit();
                }
                Controller& c = fields.c();
                c.move.selected = m.piece;
                c.move.selected2 = to;
                c.move.isValid = true;  // executeComp checks only a move a trial found legal
                const std::optional<Move> theirs = executeComp(c);
                const std::string what = objectName(*p, m.piece) + " to " + std::to_string(m.row) + "," +
                                         std::to_string(m.col) + " passing over " + std::to_string(passed.row) +
                                         "," + std::to_string(passed.col);
                ASSERT_EQ(mine.has_value(), judged) << what;
                ASSERT_EQ(theirs.has_value(), judged) << what;
                if (judged) {
                    EXPECT_EQ(theirs->piece, mine->piece) << what;
                    EXPECT_EQ(theirs->to, mine->to) << what;
                }
                EXPECT_EQ(position(fields.c()), position(typed.c())) << what;
                ++(judged ? played : refused);
            }
        }
        // Both verdicts were put to the test.
        EXPECT_GT(played, 0);
        EXPECT_GT(refused, 0);
    }
}

struct KingCase {
    const char* what;
    const Profile* profile;
    const char* pieces;
    const char* taker;
};

// The white king stands on (6, 13); several black pieces can take it.
const KingCase kKingCases[] = {
    {"a pawn before a delegate", &profiles::singleInfinity, "blackdelegate1 6 14, blackpawn9 5 12", "blackpawn9"},
    {"a knight before the jester", &profiles::singleInfinity, "blackjester1 7 16, blackknight2 7 15", "blackknight2"},
    {"the ghost before a bishop", &profiles::singleInfinity, "blackbishop1 4 11, blackghost1 6 9", "blackghost1"},
    {"a genie before the king", &profiles::singleInfinity, "blackking 6 12, blackgenie3 2 9", "blackgenie3"},
    {"the starting queen before the promoted ones", &profiles::singleInfinity, "blackqueen2 6 10, blackqueen0 3 13",
     "blackqueen0"},
    {"Classic: a pawn before a knight", &profiles::singlePlayer, "blackknight1 8 14, blackpawn14 7 14", "blackpawn14"},
    {"Classic: a queen before the king", &profiles::singlePlayer, "blackking 7 13, blackqueen5 6 17", "blackqueen5"},
};

TEST(HitListKing, TheFirstInTheAttackerOrderTakesTheKing) {
    for (const KingCase& k : kKingCases) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        b.putWithKings(std::string("whiteking 6 13, ") + k.pieces);
        EXPECT_TRUE(b.run(hitListKing));
        EXPECT_EQ(b.entry(k.taker), "1 6 13");
        EXPECT_TRUE(b.c().computer.alreadyMoved);
        EXPECT_FALSE(b.c().position.whitealive());
        EXPECT_TRUE(b.c().move.isValid);
    }
}

TEST(HitListKing, WithoutALegalCaptureLeavesTheBoardAndEndsOnTheBlackKing) {
    ComputerBoard b(profiles::singlePlayer);
    // A rook behind a piece, a dead queen whose entry names the king's cell.
    b.put("whiteking 6 13, blackking 1 1, blackrook1 6 9, whitepawn1 6 11, blackqueen3 6 12");
    Controller& c = b.c();
    Entry queen = *c.position.registry().at(b.id("blackqueen3"));
    queen.alive() = 0;
    Position::Edit(c.position, c.engine.log()).set(b.id("blackqueen3"), queen);
    EXPECT_FALSE(b.run(hitListKing));
    EXPECT_FALSE(c.computer.alreadyMoved);
    EXPECT_FALSE(c.move.isValid);
    EXPECT_EQ(field(c, "selected"), "black_king");
    EXPECT_EQ(field(c, "selected2"), "row6col13");
    EXPECT_EQ(field(c, "chosenPiece"), "blackking");
    EXPECT_EQ(b.entry("whiteking"), "1 6 13");
    EXPECT_EQ(c.position.thisturn(), 2);
}

}  // namespace
}  // namespace orb::test
