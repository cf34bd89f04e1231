// The sliding quiet movers: one walk over rows of data.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "computer/sliders.h"
#include "engine/engine.h"
#include "fixture.h"
#include "support/game.h"

namespace orb::test {
namespace {

void queue(Controller& c, std::vector<int> values) { c.engine.random().queue(values); }

// The row of the rule set whose operation has the name, as the operations find it.
const SliderRow& row(const Profile& p, std::string_view name) {
    for (const SliderRow& r : sliderRows(p))
        if (r.name == name) return r;
    throw std::invalid_argument("no slider row " + std::string(name));
}

struct TargetCase {
    const char* mover;
    ball::Cell from;
    int code, d;
    ball::Cell to;
};

// The worked targets: folds over both poles, the seam both ways.
const TargetCase kTargets[] = {
    {"noThreatsRook", {11, 20}, 3, 3, {11, 8}},   {"noThreatsRook", {1, 5}, 2, 2, {2, 17}},
    {"noThreatsRook", {4, 22}, 1, 5, {4, 3}},     {"noThreatsBishop", {3, 10}, 1, 4, {7, 14}},
    {"noThreatsBishop", {2, 5}, 3, 4, {3, 13}},   {"noThreatsBishop", {1, 5}, 2, 1, {1, 18}},
    {"noThreatsBishop", {12, 20}, 1, 2, {11, 10}}, {"noThreatsBishop", {5, 2}, 4, 3, {8, 23}},
    {"noThreatsNinja", {3, 24}, 1, 2, {1, 2}},    {"noThreatsNinja", {12, 2}, 2, 1, {12, 13}},
    {"noThreatsNinja", {6, 22}, 3, 4, {10, 2}},   {"noThreatsQueen1", {11, 20}, 1, 3, {11, 11}},
    {"noThreatsQueen1", {2, 3}, 3, 4, {3, 11}},
};

TEST(Sliders, FoldAndWrapTargets) {
    for (const TargetCase& t : kTargets) {
        SCOPED_TRACE(std::string(t.mover) + " code " + std::to_string(t.code));
        const SliderRow& r = row(profiles::singleInfinity, t.mover);
        EXPECT_EQ(ball::leap(t.from, r.codes[static_cast<size_t>(t.code - 1)], t.d), t.to);
    }
}

TEST(Sliders, AllRooksTriedEndsAtOnceWithoutADraw) {
    ComputerBoard b(profiles::singlePlayer);
    b.putWithKings("blackrook1 6 5");
    Controller& c = b.c();
    std::fill(c.computer.marks.tried[Kind::Rook].begin(), c.computer.marks.tried[Kind::Rook].end(), 1);
    c.computer.spun = 7;
    queue(c, {3});
    EXPECT_FALSE(b.run(noThreatsRook));
    EXPECT_EQ(c.computer.spun, 7);
    EXPECT_EQ(c.engine.random().rangeInclusive(1, 9), 3);
    EXPECT_EQ(b.entry("blackrook1"), "1 6 5");
}

// The opening: both rooks enclosed. Rook 2 drawn first has its five
// attempts, rook 3 (dead) hands over to rook 1, rook 1's rotation back to
// rook 2 (marked, but alive) gives it five more, and the walk ends at rook
// 3 with nobody left.
TEST(Sliders, InfinityOpeningRooksUseTheirAttemptsAndEnd) {
    Game g(profiles::singleInfinity);
    g.seconds(1.1);
    Controller& c = g.c();
    c.position.setSideToMove(2);
    c.move.turncolor = Side::Black;
    queue(c, {2});
    c.engine.random().setMode(Random::Mode::Lowest);
    {
        Computer k(c);
        EXPECT_FALSE(noThreatsRook(k));
    }
    EXPECT_EQ(c.computer.marks.tried[Kind::Rook], (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(c.computer.marks.directions[Kind::Rook][2], std::vector<int>(5, 0));
    EXPECT_EQ(c.computer.spun, 3);
    EXPECT_EQ(c.position.thisturn(), 2);
}

TEST(Sliders, ADeadRookInHandPassesToTheLastQualifyingInItsOrder) {
    ComputerBoard b(profiles::singlePlayer);
    // Rook 1 is dead, rook 2 locked: of 2, 3, 4 the last that qualifies is 4.
    b.putWithKings("blackrook2 6 5, blackrook3 9 9, blackrook4 3 3, whiteking 6 24");
    Controller& c = b.c();
    c.computer.marks.locked[Kind::Rook][2] = 1;
    // Draws: rook 1; heading 1 draws code 1, then a first distance of 3.
    queue(c, {1, 1, 3});
    EXPECT_TRUE(b.run(noThreatsRook));
    EXPECT_EQ(c.computer.marks.tried[Kind::Rook][1], 1);
    EXPECT_EQ(b.entry("blackrook4"), "1 3 6");
    EXPECT_EQ(b.entry("blackrook2"), "1 6 5");
}

struct BandCase {
    const char* what;
    const char* pieces;
    std::vector<int> draws;
    const char* moved;
    const char* to;
};

// The band corrections turn a drawn code around; the partner rule steers a
// bishop by the last code it recorded.
const BandCase kBands[] = {
    {"rule A: column 5, code 4 becomes 1", "blackrook1 6 5, whiteking 11 1", {1, 4, 3}, "blackrook1", "1 6 8"},
    {"rule B: column 18, code 1 becomes 4", "blackrook1 6 18, whiteking 11 24", {1, 1, 3}, "blackrook1", "1 6 15"},
    {"rule E: near the king, a row move toward its row turns", "blackrook1 6 12, whiteking 2 13, blackking 12 24",
     {1, 2, 2}, "blackrook1", "1 8 12"},
};

TEST(Sliders, BandCorrections) {
    for (const BandCase& k : kBands) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(profiles::singlePlayer);
        b.putWithKings(k.pieces);
        queue(b.c(), k.draws);
        EXPECT_TRUE(b.run(noThreatsRook));
        EXPECT_EQ(b.entry(k.moved), k.to);
    }
}

// A retry's call: danger mode keeps to the piece it names.
bool bishopOne(Computer& k) { return slide(k, row(k.position.profile, "noThreatsBishop"), 1); }

TEST(Sliders, PartnerRuleAndItsSuccessorInDangerMode) {
    for (const bool danger : {false, true}) {
        SCOPED_TRACE(danger ? "danger" : "quiet");
        ComputerBoard b(profiles::singlePlayer);
        b.putWithKings("blackbishop1 6 6, whiteking 6 20");
        Controller& c = b.c();
        c.computer.marks.directions[Kind::Bishop][1][0] = 1;  // last code 1
        c.computer.isDanger = danger;
        // Bishop 1; quiet: heading 1, code 1, distance 3. Danger: heading 1,
        // code 1, distance 3, code again 1, distance again 2.
        queue(c, danger ? std::vector<int>{1, 1, 1, 3, 1, 2} : std::vector<int>{1, 1, 3});
        EXPECT_TRUE(b.run(bishopOne));
        // Partner of 1 is 2 (row -, column +); successor of 1 is 2 as well,
        // so a last code of 4 tells them apart below.
        EXPECT_EQ(b.entry("blackbishop1"), danger ? "1 4 8" : "1 3 9");
        EXPECT_EQ(c.computer.marks.directions[Kind::Bishop][1][1], 2);
    }
    ComputerBoard b(profiles::singlePlayer);
    b.putWithKings("blackbishop1 6 6, whiteking 6 20");
    Controller& c = b.c();
    c.computer.marks.directions[Kind::Bishop][1][0] = 4;
    c.computer.isDanger = true;
    queue(c, {1, 1, 1, 3, 1, 2});
    EXPECT_TRUE(b.run(bishopOne));
    EXPECT_EQ(c.computer.marks.directions[Kind::Bishop][1][1], 1);  // successor of 4
    EXPECT_EQ(b.entry("blackbishop1"), "1 8 8");
}

// The first distance accepted but attacked: the Infinity rook goes on with
// the other distances without it, the Classic rook tries it again and
// retries in danger mode.
TEST(Sliders, FirstDistanceAttacked) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        b.putWithKings("blackrook1 6 12, whiteking 11 13, whitepawn1 7 14");
        Controller& c = b.c();
        // Rook 1, heading 3: code 1, first distance 1 onto (6, 13), which the
        // pawn attacks. Classic's retry: rook drawn again, heading 1, code 1,
        // distance 3, then code 4 and distance 2.
        queue(c, {1, 1, 1, 1, 1, 1, 3, 4, 2});
        EXPECT_TRUE(b.run(noThreatsRook));
        if (p->infinity()) {
            EXPECT_EQ(b.entry("blackrook1"), "1 6 14");
        } else {
            EXPECT_EQ(b.entry("blackrook1"), "1 6 10");
            EXPECT_EQ(c.computer.marks.directions[Kind::Rook][1], (std::vector<int>{1, 4, 0, 0, 0}));
            EXPECT_EQ(c.computer.marks.tried[Kind::Rook], (std::vector<int>{0, 0, 1, 1, 1}));  // the danger marks
        }
    }
}

TEST(Sliders, AChosenCellHoldingAWhitePieceIsTaken) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackghost1 6 5, whiterook2 6 8, whiteking 11 1");
    queue(b.c(), {4, 3});  // code 4 (rule A: 1), distance 3
    EXPECT_TRUE(b.run(noThreatsGhost));
    EXPECT_EQ(b.entry("blackghost1"), "1 6 8");
    EXPECT_EQ(b.entry("whiterook2"), "0 0 0");
}

TEST(Sliders, TheGhostAfterFiveAttemptsEndsOnEveryLaterCall) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackghost1 6 5");
    Controller& c = b.c();
    c.computer.marks.directions[Kind::Ghost][1] = {1, 2, 3, 4, 1};
    EXPECT_FALSE(b.run(noThreatsGhost));
    EXPECT_EQ(c.computer.marks.tried[Kind::Ghost][1], 0);  // no flag is set and the row stays
    EXPECT_EQ(c.computer.marks.directions[Kind::Ghost][1], (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(b.entry("blackghost1"), "1 6 5");
}

// Walks no trial ever accepts (here: white is to move, so no black move is
// legal). The diagonal genie walk stops once genies 1 to 9 have each been
// given up; the queen walk that draws queen 14 after every rotation is cut
// by the bound on its attempts.
TEST(Sliders, WalksThatWouldNeverEndStop) {
    ComputerBoard b(profiles::singleInfinity);
    std::string genies = "blackking 1 13, whiteking 11 20";
    for (int n = 1; n <= 9; ++n) genies += ", blackgenie" + std::to_string(n) + " 3 " + std::to_string(2 * n);
    b.put(genies);
    Controller& c = b.c();
    c.move.turncolor = Side::White;
    c.engine.random().setMode(Random::Mode::Lowest);
    EXPECT_FALSE(b.run([](Computer& k) { return slide(k, row(k.position.profile, "noThreatsGenie1"), 1); }));
    EXPECT_EQ(c.computer.marks.tried[Kind::Genie], (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));

    ComputerBoard q(profiles::singlePlayer);
    std::string queens = "blackking 1 13, whiteking 11 20";
    for (int n = 0; n <= 14; ++n) queens += ", blackqueen" + std::to_string(n) + " 5 " + std::to_string(n + 1);
    q.put(queens);
    q.c().move.turncolor = Side::White;
    q.c().engine.random().setMode(Random::Mode::Highest);
    q.game().engine().log().drain();
    EXPECT_FALSE(q.run([](Computer& k) { return slide(k, row(k.position.profile, "noThreatsQueen1"), 0); }));
    EXPECT_TRUE(q.game().engine().log().contains("the computer's noThreatsQueen1 gave up after 225 attempts"));
}

// Where the rotation reaches a dead genie, the diagonal genie walk ends by
// itself, and no bound cuts it short though no trial is ever accepted (white
// is to move): genie 5 is given up, dead genie 6 hands over to genie 4, which
// is given up; genie 5, come round again, has its five attempts once more,
// and the walk ends at genie 6 with nobody left to replace it.
TEST(Sliders, TheDiagonalGenieWalkRunsOnToItsOwnEnd) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("blackking 1 13, whiteking 11 20, blackgenie4 3 8, blackgenie5 3 10");
    Controller& c = b.c();
    c.move.turncolor = Side::White;
    // Each attempt draws its piece, code and first distance: genie 5 has
    // twelve attempts, genie 4 six; the last draws genie 6 only.
    std::vector<int> draws(18 * 3 + 1, 0);
    draws.push_back(7);
    queue(c, draws);
    c.engine.random().setMode(Random::Mode::Lowest);
    b.game().engine().log().drain();
    EXPECT_FALSE(b.run([](Computer& k) { return slide(k, row(k.position.profile, "noThreatsGenie1"), 5); }));
    EXPECT_FALSE(b.game().engine().log().contains("gave up"));
    EXPECT_EQ(c.computer.spun, 6);
    EXPECT_EQ(c.computer.marks.tried[Kind::Genie], (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.entry("blackgenie5"), "1 3 10");
    EXPECT_EQ(c.engine.random().rangeInclusive(1, 9), 7);  // every draw of the walk made, no more
}

// The diagonal genie walk goes round again with a genie it has given up, as
// long as some genie could still have an accepted trial: genie 1 (heading 3)
// has its codes 1 and 2 held by black pieces and code 3 open; genie 9 is
// held alike, the other genies are not on the board. Drawing code 3 in its
// second round, genie 1 moves; drawing code 1 again, it is given up again
// and the walk ends by itself at dead genie 2, which nobody replaces: no
// bound cuts it.
TEST(Sliders, TheDiagonalGenieWalkCirclesWhileAGenieCanStillMove) {
    auto board = [] {
        auto b = std::make_unique<ComputerBoard>(profiles::singleInfinity);
        b->put("whiteking 11 10, blackking 1 1, blackgenie1 6 10, blackgenie9 7 11, blackpawn1 8 12, "
               "blackpawn2 9 13, blackpawn3 10 14, blackpawn4 5 11, blackpawn5 4 12, blackpawn6 3 13, "
               "blackpawn7 2 14, blackpawn8 11 15, blackpawn9 6 12, blackdelegate1 5 13, blackdelegate2 4 14, "
               "blackdelegate3 3 15");
        b->c().engine.random().setMode(Random::Mode::Lowest);
        return b;
    };
    auto walk = [](Computer& k) { return slide(k, row(k.position.profile, "noThreatsGenie1"), 1); };
    {
        auto b = board();
        // Twelve attempts of three draws, the thirteenth's piece, then code 3.
        std::vector<int> draws(37, 0);
        draws.push_back(3);
        queue(b->c(), draws);
        EXPECT_TRUE(b->run(walk));
        EXPECT_EQ(b->entry("blackgenie1"), "1 5 9");
    }
    {
        auto b = board();
        Controller& c = b->c();
        b->game().engine().log().drain();
        EXPECT_FALSE(b->run(walk));
        EXPECT_FALSE(b->game().engine().log().contains("gave up"));
        EXPECT_EQ(b->entry("blackgenie1"), "1 6 10");
        EXPECT_EQ(c.computer.marks.tried[Kind::Genie], (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
        // Its second round used genie 1's five slots; the rotation cleared them.
        EXPECT_EQ(c.computer.marks.directions[Kind::Genie][1], (std::vector<int>(15, 0)));
        EXPECT_EQ(c.computer.spun, 2);  // the dead genie the walk ended at
    }
}

TEST(Sliders, QueenMoveWithNoLiveQueenMakesNoMove) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackrook1 6 5");
    EXPECT_FALSE(b.run([](Computer& k) { return queenMove(k, 0); }));
    EXPECT_FALSE(b.run([](Computer& k) { return genieMove(k, 0); }));
    EXPECT_EQ(b.c().position.thisturn(), 2);
}

}  // namespace
}  // namespace orb::test
