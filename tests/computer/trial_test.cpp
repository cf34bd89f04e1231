// The computer's typed trial moves against the text move checks, and the
// guard that writes a considered move into the registry.
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"
#include "play/move_check.h"
#include "rules/validation.h"

namespace orb::test {
namespace {

// What the checks of a cell's name answer: the fields set as a trial move
// sets them, then sortBoneMove and examineMove, or without the own-piece
// test its range validation alone onto the parsed cell.
bool textVerdict(Controller& c, const PieceId& piece, ball::Cell to, OwnPiece own) {
    c.move.selected = piece;
    loadSelected(c);
    c.move.selected2 = to;
    sortBoneMove(c, cellName(to.row, to.col));
    if (own == OwnPiece::Test) return examineMove(c).has_value();
    c.move.tryPosition.col = c.move.spot3;
    setPositionX(c.move);
    const MoveUnderTest& m = c.move;
    return rangeValid(c.position, m.turncolor, piece, m.currentPosition, m.tryPosition).verdict.value_or(false);
}

TEST(TrialMoves, AgreeWithTheTextMoveChecksOnRandomPositions) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        std::mt19937 rng(11);
        int accepted = 0, compared = 0;
        for (int position = 0; position < 12; ++position) {
            scatter(c, rng);
            // The trial exclusion of a considered move now and then.
            const int row = position % 3 == 0 ? static_cast<int>(rng() % 12) + 1 : 0;
            const int col = position % 3 == 0 ? static_cast<int>(rng() % 24) + 1 : 0;
            c.position.setPassOver(row, col);
            for (const PieceId& piece : c.position.registry().declared()) {
                if (c.position.registry().at(piece)->alive() != 1) continue;
                const Entry& at = *c.position.registry().at(piece);
                for (int n = 0; n < 24; ++n) {
                    // Mostly within a slide's reach, now and then off the board.
                    const int dr = static_cast<int>(rng() % 15) - 7, dc = static_cast<int>(rng() % 15) - 7;
                    const ball::Cell to{at.row() + dr, ball::wrapColumn(at.col() + dc)};
                    // Either side as `turncolor`: the other side's pieces are never judged.
                    const Side turn = rng() % 4 == 0 ? otherSide(piece.side) : piece.side;
                    const OwnPiece own = rng() % 2 ? OwnPiece::Test : OwnPiece::Skip;
                    c.move.turncolor = turn;
                    bool typed = false;
                    {
                        Computer k(c);
                        k.load(piece);
                        typed = k.checkMove(to, own);
                    }
                    // Off the board the text checks would judge a cell parsed out of
                    // the name ("row-2col11" reads as row 2); the trial refuses it.
                    if (!ball::onBoard(to)) {
                        ASSERT_FALSE(typed);
                        continue;
                    }
                    const bool text = textVerdict(c, piece, to, own);
                    ASSERT_EQ(typed, text) << objectName(*p, piece) << " to " << cellName(to.row, to.col) << " as "
                                           << sideWord(turn);
                    accepted += typed;
                    ++compared;
                }
            }
        }
        EXPECT_GT(accepted, 200) << "of " << compared;  // enough legal moves among them
    }
}

TEST(TrialMoves, LeaveTheMoveUnderTestAsTheTextChecksDo) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("blackrook1 5 3, whitepawn2 5 7");
    Controller& c = b.c();
    {
        Computer k(c);
        k.load(b.id("blackrook1"));
        k.nameSelected3(b.id("blackrook1"));
        EXPECT_TRUE(k.checkMove({5, 7}));
    }
    EXPECT_EQ(field(c, "selected"), "black_rook1");
    EXPECT_EQ(field(c, "selected3"), "black_rook1");
    EXPECT_EQ(field(c, "selected2"), "row5col7");
    EXPECT_EQ(field(c, "chosenPiece"), "blackrook1");
    EXPECT_EQ(c.move.relayChosenPiece, c.position.registry().at(b.id("blackrook1")));
    EXPECT_EQ(field(c, "spot"), "l7");
    EXPECT_EQ(field(c, "spays"), "row5col");
    EXPECT_EQ(c.move.spot3, 7);
    EXPECT_EQ(c.move.currentPosition.row, 5);
    EXPECT_EQ(c.move.currentPosition.col, 3);
    EXPECT_EQ(c.move.tryPosition.row, 5);
    EXPECT_EQ(c.move.tryPosition.col, 7);
    EXPECT_TRUE(c.move.isValid);
}

TEST(TrialMoves, RefuseACellOffTheBoardWithoutATrial) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("blackrook1 1 3");
    Controller& c = b.c();
    c.move.isValid = true;  // a stale verdict
    Computer k(c);
    k.load(b.id("blackrook1"));
    for (ball::Cell off : {ball::Cell{0, 3}, ball::Cell{13, 3}, ball::Cell{1, 0}, ball::Cell{1, 25}})
        EXPECT_FALSE(k.checkMove(off));
    EXPECT_FALSE(c.move.isValid);
}

// Registry, census and the trial exclusion, to compare around a guard.
struct Position {
    std::vector<Entry> entries;
    std::vector<int32_t> censusX, censusY;
    int movingX, movingY;
    explicit Position(const Controller& c)
        : entries(entriesOf(c.position.registry())),
          censusX(c.position.censusX()),
          censusY(c.position.censusY()),
          movingX(c.position.movingX()),
          movingY(c.position.movingY()) {}
    bool operator==(const Position&) const = default;
};

TEST(TrialGuard, PutsBackEverythingItChangedOnEveryPath) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("blackrook1 5 3, whitequeen0 5 9, whiteking 8 8, blackking 2 2");
    Controller& c = b.c();
    const Position before(c);
    const PieceId rook = b.id("blackrook1"), queen = b.id("whitequeen0");
    {
        Trial t(c.position, rook, {5, 9}, queen, Trial::Blockers::PassOver);
        EXPECT_EQ(b.entry("blackrook1"), "1 5 9");
        EXPECT_EQ(b.entry("whitequeen0"), "0 0 0");
        EXPECT_EQ(c.position.movingX(), 5);
        EXPECT_EQ(c.position.movingY(), 3);
        EXPECT_EQ(Position(c).censusX, before.censusX);  // the census is passed over, not rebuilt
    }
    EXPECT_EQ(Position(c), before);
    // Left by an exception as by a return.
    try {
        Trial t(c.position, rook, {7, 3}, std::nullopt, Trial::Blockers::Rebuild);
        EXPECT_NE(Position(c).censusX, before.censusX);
        EXPECT_EQ(c.position.movingX(), 0);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(Position(c), before);
    // A rebuilt census passes over no cell while the guard lives, whatever
    // pass-over it found, and puts that back.
    c.position.setPassOver(4, 6);
    const Position passing(c);
    {
        Trial t(c.position, rook, {7, 3}, std::nullopt, Trial::Blockers::Rebuild);
        EXPECT_EQ(c.position.movingX(), 0);
        EXPECT_EQ(c.position.movingY(), 0);
    }
    EXPECT_EQ(Position(c), passing);
}

}  // namespace
}  // namespace orb::test
