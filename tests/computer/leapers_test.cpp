// The leaping quiet movers: the knight fallback leaps and the leaf test.
#include <gtest/gtest.h>

#include "computer/leapers.h"
#include "engine/engine.h"
#include "fixture.h"

namespace orb::test {
namespace {

void queue(Controller& c, std::vector<int> values) { c.engine.random().queue(values); }

struct LeapCase {
    ball::Cell knight, king;
    int heading, rowChoice;
    std::array<ball::Cell, 4> targets;
};

// The worked examples, with the leaps of the other column direction too
// (leap 0 and 2 raise the column, 1 and 3 lower it).
const LeapCase kLeaps[] = {
    {{7, 24}, {6, 13}, 2, 1, {{{5, 1}, {5, 23}, {6, 2}, {6, 22}}}},
    {{1, 3}, {6, 13}, 1, 1, {{{2, 14}, {2, 16}, {1, 13}, {1, 17}}}},
    {{2, 22}, {6, 13}, 2, 1, {{{1, 9}, {1, 11}, {1, 24}, {1, 20}}}},
    {{4, 15}, {9, 3}, 2, 2, {{{6, 16}, {6, 14}, {5, 17}, {5, 13}}}},
    {{8, 23}, {3, 24}, 3, 3, {{{10, 24}, {10, 22}, {7, 1}, {7, 21}}}},
    {{10, 9}, {5, 10}, 3, 3, {{{12, 10}, {12, 8}, {9, 11}, {9, 7}}}},
    // Past the south pole there is no crossing: row 13 is no cell.
    {{11, 9}, {10, 13}, 1, 2, {{{13, 10}, {13, 8}, {12, 11}, {12, 7}}}},
};

TEST(FallbackLeaps, WorkedTargets) {
    for (const LeapCase& k : kLeaps) {
        SCOPED_TRACE(std::to_string(k.knight.row) + "," + std::to_string(k.knight.col));
        const FallbackLeaps l = fallbackLeaps(k.knight, k.king);
        EXPECT_EQ(l.heading, k.heading);
        EXPECT_EQ(l.rowChoice, k.rowChoice);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(l.targets[i], k.targets[i]) << "leap " << i;
    }
}

struct LeafCase {
    const char* what;
    const char* pieces;
    ball::Cell cell;
    bool reached;
};

const LeafCase kLeafCases[] = {
    {"a rook three cells along the row", "whiterook1 5 8", {5, 5}, true},
    {"a rook with a piece of either colour between", "whiterook1 5 8, blackpawn1 5 7", {5, 5}, false},
    {"a bishop on the diagonal neighbour", "whitebishop2 6 6", {5, 5}, true},
    {"a bishop eight cells off", "whitebishop2 4 13", {12, 5}, false},
    {"a queen along a diagonal", "whitequeen3 8 8", {5, 5}, true},
    {"a knight's leap", "whiteknight1 7 6", {5, 5}, true},
    {"a pawn across the seam does not count", "whitepawn2 6 1", {5, 24}, false},
    {"a pawn diagonally next to it", "whitepawn2 6 23", {5, 24}, true},
    {"a pawn straight next to it", "whitepawn2 6 24", {5, 24}, false},
    {"the king next to it", "whiteking 4 5", {5, 5}, true},
    {"a rook over the pole does not count", "whiterook1 1 17", {1, 5}, false},
};

TEST(LeafTest, ByPlainOffsets) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer})
        for (const LeafCase& k : kLeafCases) {
            SCOPED_TRACE(std::string(p->name) + ": " + k.what);
            ComputerBoard b(*p);
            b.put(std::string(k.pieces) + (contains(k.pieces, "whiteking") ? "" : ", whiteking 11 20") +
                  ", blackking 1 13");
            Controller& c = b.c();
            c.move.isValid = true;
            EXPECT_EQ(b.run([&](Computer& cp) { return checkWhitespaces(cp, k.cell); }), !k.reached);
            EXPECT_EQ(c.move.isValid, !k.reached);
        }
}

TEST(LeafTest, TheKingCountsWithoutItsAliveFlagAndAGhostNot) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 4 5, blackking 1 13, whiteghost1 5 6");
    Entry king = *b.c().position.registry().at(b.id("whiteking"));
    king.alive() = 0;
    Position::Edit(b.c().position, b.c().engine.log()).set(b.id("whiteking"), king);
    EXPECT_FALSE(b.run([](Computer& k) { return checkWhitespaces(k, {5, 5}); }));
    Position::Edit(b.c().position, b.c().engine.log()).set(b.id("whiteking"), 1, 11, 20);
    EXPECT_TRUE(b.run([](Computer& k) { return checkWhitespaces(k, {5, 5}); }));
}

TEST(FallbackLeaps, AFailedLeapIsFollowedByItsPartner) {
    ComputerBoard b(profiles::singlePlayer);
    // Heading 2: leaps 1 (5, 23) and 3 (6, 22). A white pawn reaches (5, 23).
    b.put("blackknight2 7 24, whiteking 6 13, blackking 1 13, whitepawn1 6 24");
    Controller& c = b.c();
    queue(c, {1, 2});  // the first call's first-leap draw: the two-row leap first; the retry's: 2
    EXPECT_TRUE(b.run(noThreatsKnight2));
    EXPECT_EQ(b.entry("blackknight2"), "1 6 22");
    EXPECT_EQ(std::vector<int>(c.computer.marks.spunned.begin(), c.computer.marks.spunned.begin() + 4),
              (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(c.computer.spun, 2);
}

TEST(FallbackLeaps, BothLeapsOfTheHeadingFailedEndsTheChain) {
    ComputerBoard b(profiles::singlePlayer);
    b.put("blackknight2 7 24, whiteking 6 13, blackking 1 13, blackpawn1 5 23, blackpawn2 6 22");
    Controller& c = b.c();
    EXPECT_FALSE(b.run(noThreatsKnight2));
    EXPECT_FALSE(c.move.isValid);
    EXPECT_EQ(std::vector<int>(c.computer.marks.spunned.begin(), c.computer.marks.spunned.begin() + 4),
              (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(b.entry("blackknight2"), "1 7 24");
}

TEST(FallbackLeaps, EndsAtOnceOnAStepValueOfTheKnightMoverOrACapturedKnight) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("blackknight2 7 24, whiteking 6 13, blackking 1 13");
    Controller& c = b.c();
    c.computer.marks.spunned[0] = 2;  // S is 2 under heading 2
    c.computer.spun = 9;
    queue(c, {1});
    EXPECT_FALSE(b.run(noThreatsKnight2));
    EXPECT_EQ(c.computer.spun, 2);
    EXPECT_EQ(c.engine.random().rangeInclusive(1, 5), 1);  // no draw was made
    Position::Edit(b.c().position, b.c().engine.log()).set(b.id("blackknight2"), 0, 0, 0);
    c.computer.spun = 9;
    EXPECT_FALSE(b.run(noThreatsKnight2));
    EXPECT_EQ(c.computer.spun, 9);  // nothing is written
}

// Heading 1 with slot 0 holding the jester's size 3: leap 0 is closed, and
// leap 2 opens only on the draw 2. With every draw at 1 no call tries a leap
// and each retries: the chain is cut at its bound, with nothing marked.
TEST(FallbackLeaps, AChainThatNeverOpensALeapIsCut) {
    ComputerBoard b(profiles::singlePlayer);
    b.put("blackknight2 5 5, whiteking 6 20, blackking 1 13");
    Controller& c = b.c();
    c.computer.marks.spunned[0] = 3;
    c.engine.random().setMode(Random::Mode::Lowest);
    EXPECT_FALSE(b.run(noThreatsKnight2));
    EXPECT_EQ(std::vector<int>(c.computer.marks.spunned.begin(), c.computer.marks.spunned.begin() + 4),
              (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(b.entry("blackknight2"), "1 5 5");
}

}  // namespace
}  // namespace orb::test

namespace orb::test {
namespace {

// Knight on (6, 14), white king on (2, 20): row direction 1, column
// direction 1; its two leaps (5, 16) and (4, 15) are held by black pieces.
// Each knight's fourth failed attempt gives it up; the dead knights 2 and 3
// in hand pass back to knight 1 (the switch does not read tried flags) until
// all three are marked.
TEST(KnightMover, UsesItsBudgetAndGivesUp) {
    ComputerBoard b(profiles::singlePlayer);
    b.put("blackknight1 6 14, whiteking 2 20, blackking 1 13, blackpawn1 5 16, blackpawn2 4 15");
    Controller& c = b.c();
    queue(c, {0, 1});  // no fallback, knight 1
    EXPECT_FALSE(b.run(Stage{noThreatsKnight13}));
    EXPECT_FALSE(c.move.isValid);
    EXPECT_EQ(b.entry("blackknight1"), "1 6 14");
    EXPECT_EQ(c.computer.marks.tried[Kind::Knight], (std::vector<int>{0, 1, 1, 1}));
}

TEST(KnightMover, KnightTwoGoesToTheFallbackOnADrawOfOneOrTwo) {
    for (const int fallback : {0, 1}) {
        SCOPED_TRACE(fallback);
        ComputerBoard b(profiles::singleInfinity);
        // The fallback's leaps from (7, 24) with the king on (6, 13): (5, 23)
        // or (6, 22); the mover's own first leap: row direction 1 (row 7 >
        // 6 + 2 is false: drawn 1), column direction 2, size 1: (6, 22) too;
        // so the fallback is told by its leap-try marks.
        b.put("blackknight2 7 24, whiteking 6 13, blackking 1 13");
        Controller& c = b.c();
        queue(c, {fallback, 2, 1, 1, 1});
        EXPECT_TRUE(b.run(Stage{noThreatsKnight13}));
        if (fallback)
            EXPECT_EQ(std::vector<int>(c.computer.marks.spunned.begin(), c.computer.marks.spunned.begin() + 4),
                      (std::vector<int>{0, 1, 0, 0}));
        else
            EXPECT_EQ(c.computer.marks.spunned[0], 1);  // the mover recorded its leap size toward lower rows
        EXPECT_NE(b.entry("blackknight2"), "1 7 24");
    }
}

struct RescueCase {
    const char* what;
    const Profile* profile;
    const char* pieces;
    const char* attacker;  // its key
    ball::Cell at;
    bool moved, protectedMark;
};

const RescueCase kRescues[] = {
    {"Classic knight 3, a white rook attacks, a black pawn diagonally next: protected", &profiles::singlePlayer,
     "blackknight3 6 6, whiterook1 6 1, blackpawn1 7 7", "whiterook1", {6, 1}, false, true},
    {"Classic knight 1 takes the attacking pawn, no protected test against a pawn", &profiles::singlePlayer,
     "blackknight1 6 6, whitepawn1 7 8, blackpawn1 7 7", "whitepawn1", {7, 8}, true, false},
};

TEST(KnightMover, ClassicRescue) {
    for (const RescueCase& k : kRescues) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        b.putWithKings(k.pieces);
        Controller& c = b.c();
        c.computer.selected3 = b.id(k.attacker);
        c.computer.attackerX = k.at.row;
        c.computer.attackerY = k.at.col;
        c.computer.isDanger = true;
        const int knight = contains(k.pieces, "blackknight3") ? 3 : 1;
        EXPECT_EQ(b.run([&](Computer& cp) { return noThreatsKnight13(cp, knight, 0); }), k.moved);
        EXPECT_EQ(c.computer.marks.protect[Kind::Knight][static_cast<size_t>(knight)], k.protectedMark ? 1 : 0);
        EXPECT_EQ(c.computer.alreadyMoved, k.moved);
        if (k.moved) {
            EXPECT_EQ(b.entry("blackknight1"), "1 7 8");
        }
    }
}

TEST(JesterMover, AFailedQuietAttemptEndsIt) {
    ComputerBoard b(profiles::singleInfinity);
    // Row direction 1, column direction 1: (5, 17) for size 1, held.
    b.put("blackjester1 6 14, whiteking 2 20, blackking 1 13, blackpawn1 5 17");
    Controller& c = b.c();
    queue(c, {1});
    EXPECT_FALSE(b.run(Stage{noThreatsJester}));
    EXPECT_EQ(b.entry("blackjester1"), "1 6 14");
    EXPECT_EQ(c.computer.marks.spunned[0], 1);
    EXPECT_EQ(c.computer.marks.tried[Kind::Jester][1], 0);
    queue(c, {1});
    EXPECT_TRUE(b.run(Stage{noThreatsJester}));  // the next call takes the other size: (3, 15)
    EXPECT_EQ(b.entry("blackjester1"), "1 3 15");
}

TEST(JesterMover, RescueProtectedByAnOrthogonalDelegateAgainstARook) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackjester1 6 6, whiterook1 6 1, blackdelegate1 7 6");
    Controller& c = b.c();
    c.computer.selected3 = b.id("whiterook1");
    c.computer.attackerX = 6;
    c.computer.attackerY = 1;
    c.computer.isDanger = true;
    EXPECT_FALSE(b.run([](Computer& k) { return noThreatsJester(k, 1, 0); }));
    EXPECT_EQ(c.computer.marks.protect[Kind::Jester][1], 1);
    EXPECT_FALSE(c.move.isValid);
    EXPECT_FALSE(c.computer.isDanger);
}

TEST(JesterMover, CapturedOrLockedMarksItTried) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackjester1 6 6");
    Controller& c = b.c();
    c.computer.marks.locked[Kind::Jester][1] = 1;
    EXPECT_FALSE(b.run(Stage{noThreatsJester}));
    EXPECT_EQ(c.computer.marks.tried[Kind::Jester][1], 1);
    EXPECT_FALSE(b.run(Stage{noThreatsJester}));  // the give-up test
}

}  // namespace
}  // namespace orb::test
