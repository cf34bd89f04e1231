// The pawn and delegate moves: the exposure check, the quiet steps and
// rescues, the diagonal capture search.
#include <gtest/gtest.h>

#include "computer/pawn_moves.h"
#include "engine/engine.h"
#include "fixture.h"

namespace orb::test {
namespace {

void queue(Controller& c, std::vector<int> values) { c.engine.random().queue(values); }

struct StepCase {
    Kind kind;
    int n;
    ball::Cell at;
    int choice;
    std::optional<ball::Cell> to;
};

// The worked candidates: the four groups, the pole crossings (none at the
// south pole for delegates, none for delegates 1 to 6), no seam wrap, and
// no step on columns 6 and 20.
const StepCase kSteps[] = {
    {Kind::Pawn, 10, {1, 2}, 1, ball::Cell{1, 14}},      {Kind::Pawn, 13, {12, 23}, 1, ball::Cell{12, 11}},
    {Kind::Pawn, 10, {3, 14}, 1, ball::Cell{4, 14}},     {Kind::Pawn, 13, {5, 14}, 1, ball::Cell{4, 14}},
    {Kind::Pawn, 2, {6, 24}, 1, ball::Cell{6, 25}},      {Kind::Pawn, 6, {6, 1}, 1, ball::Cell{6, 0}},
    {Kind::Pawn, 9, {5, 6}, 1, std::nullopt},            {Kind::Pawn, 14, {5, 20}, 1, std::nullopt},
    {Kind::Delegate, 1, {4, 3}, 1, ball::Cell{5, 4}},    {Kind::Delegate, 1, {4, 3}, 2, ball::Cell{3, 4}},
    {Kind::Delegate, 7, {4, 1}, 2, ball::Cell{3, 2}},    {Kind::Delegate, 7, {4, 1}, 1, ball::Cell{3, 0}},
    {Kind::Delegate, 7, {1, 3}, 1, ball::Cell{1, 14}},   {Kind::Delegate, 7, {1, 3}, 2, ball::Cell{1, 16}},
    {Kind::Delegate, 8, {5, 14}, 1, ball::Cell{4, 13}},  {Kind::Delegate, 8, {5, 14}, 2, ball::Cell{4, 15}},
    {Kind::Delegate, 9, {12, 22}, 1, ball::Cell{13, 21}}, {Kind::Delegate, 2, {1, 5}, 2, ball::Cell{0, 6}},
    {Kind::Delegate, 7, {1, 1}, 1, ball::Cell{1, 12}},   {Kind::Delegate, 8, {4, 20}, 1, std::nullopt},
};

TEST(PawnMoves, QuietSteps) {
    for (const StepCase& s : kSteps) {
        SCOPED_TRACE(std::string(kindWord(s.kind)) + std::to_string(s.n) + " choice " + std::to_string(s.choice));
        EXPECT_EQ(quietStep(s.kind, s.n, s.at, s.choice), s.to);
    }
}

struct ExposureCase {
    const char* what;
    const Profile* profile;
    const char* pieces;
    ball::Cell to;
    bool passes;
};

// Black pawn 1 on (5, 5) steps; what stands behind it on its row decides.
const ExposureCase kExposure[] = {
    {"a rook left to a white rook", &profiles::singlePlayer, "blackrook1 5 8, whiterook1 5 2", {6, 5}, false},
    {"the king left to a white rook", &profiles::singlePlayer, "blackking 5 8, whiterook1 5 2", {6, 5}, false},
    {"only a genie left", &profiles::singleInfinity, "blackgenie1 5 8, whiterook1 5 2", {6, 5}, true},
    {"only a delegate left", &profiles::singleInfinity, "blackdelegate1 5 8, whiterook1 5 2", {6, 5}, true},
    {"a step that keeps the line shut", &profiles::singlePlayer, "blackrook1 5 8, whiterook1 5 2", {5, 6}, true},
    {"a taken knight still counts from its cell", &profiles::singlePlayer,
     "whiteknight1 6 6, blackbishop1 8 7", {6, 6}, false},
};

TEST(PawnMoves, TheExposureCheck) {
    for (const ExposureCase& k : kExposure) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        b.putWithKings(std::string("blackpawn1 5 5, ") + k.pieces);
        Controller& c = b.c();
        c.computer.isDanger = true;  // a rescue in progress: replaced by the answer
        const std::string before = position(c);
        EXPECT_EQ(b.run([&](Computer& cp) { return dontcauseDanger(cp, b.id("blackpawn1"), k.to); }), k.passes);
        EXPECT_EQ(c.move.isValid, k.passes);
        EXPECT_EQ(c.computer.isDanger, !k.passes);
        EXPECT_EQ(position(c), before);
        EXPECT_EQ(c.move.turncolor, Side::Black);
    }
}

TEST(PawnMoves, AProtectedQueenIsNotCountedTheKingAlways) {
    ComputerBoard b(profiles::singlePlayer);
    b.putWithKings("blackpawn1 5 5, blackqueen0 5 8, whiterook1 5 2");
    b.c().computer.marks.protect[Kind::Queen][0] = 1;
    EXPECT_TRUE(b.run([&](Computer& k) { return dontcauseDanger(k, b.id("blackpawn1"), {6, 5}); }));
}

TEST(PawnMoves, DiagonalCaptureSearch) {
    struct Case {
        const char* what;
        const char* pieces;
        const char* taker;  // the black pawn that moved, or none
        const char* to;
    };
    const Case cases[] = {
        {"across the seam is no candidate", "blackpawn1 5 24, whiterook1 6 1", nullptr, nullptr},
        {"white pawn 1 is never taken", "blackpawn1 5 5, whitepawn1 6 6", nullptr, nullptr},
        {"another white pawn is", "blackpawn1 5 5, whitepawn2 6 6", "blackpawn1", "1 6 6"},
        {"the lower pawn number first", "blackpawn3 5 5, whiterook1 6 6, blackpawn2 8 8, whiteknight1 9 9",
         "blackpawn2", "1 9 9"},
        {"the earlier census slot first", "blackpawn1 5 5, whiterook1 4 4, whitepawn3 6 6", "blackpawn1", "1 6 6"},
        {"a capture the exposure check refuses lets a later pawn take",
         "blackpawn1 5 5, whitepawn2 6 6, blackrook1 5 8, whiterook1 5 2, blackpawn4 9 9, whiteknight1 10 10",
         "blackpawn4", "1 10 10"},
        {"a black piece is no capture", "blackpawn1 5 5, blackrook1 6 6", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(profiles::singlePlayer);
        b.putWithKings(k.pieces);
        Controller& c = b.c();
        c.computer.alreadyMoved = false;
        const bool moved = b.run(pawnKillDiagnol);
        EXPECT_EQ(moved, k.taker != nullptr);
        EXPECT_EQ(c.move.isValid, moved);
        EXPECT_FALSE(c.computer.alreadyMoved);
        if (k.taker) {
            EXPECT_EQ(b.entry(k.taker), k.to);
        }
    }
}

TEST(PawnMoves, QuietPawnsInCyclicOrderFromTheDrawnStart) {
    ComputerBoard b(profiles::singleInfinity);
    // Start 9: pawn 9 (dead), 10 to 14 (never in play), then 1: its step
    // (r, c + 1) is onto a black piece; pawn 2's is attacked by a white
    // pawn; pawn 3 steps.
    b.putWithKings("blackpawn1 3 3, blackrook1 3 4, blackpawn2 6 3, whitepawn5 7 5, blackpawn3 9 3");
    queue(b.c(), {9});
    EXPECT_TRUE(b.run([](Computer& k) { return goPawn(k, 0, 0); }));
    EXPECT_EQ(b.entry("blackpawn3"), "1 9 4");
    EXPECT_FALSE(b.c().computer.alreadyMoved);
}

TEST(PawnMoves, PawnRescue) {
    struct Case {
        const char* what;
        const char* pieces;
        const char* pawn;  // the pawn's entry after
        bool moved, protectedMark;
    };
    // Black pawn 1 on (5, 5), threatened by the white piece on (6, 6).
    const Case cases[] = {
        {"covered by the king: protected, no move", "whitepawn2 6 6, blackking 4 5", "1 5 5", false, true},
        {"a black pawn orthogonally next to it protects", "whitepawn2 6 6, blackpawn2 5 4", "1 5 5", false, true},
        {"the attacker taken", "whitepawn2 6 6", "1 6 6", true, false},
        {"a covered attacker is not taken: the escape toward the king's column", "whitepawn2 6 6, whitepawn3 7 7",
         "1 5 6", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(profiles::singleInfinity);
        b.putWithKings(std::string("blackpawn1 5 5, ") + k.pieces);
        Controller& c = b.c();
        c.computer.attackerX = 6;
        c.computer.attackerY = 6;
        c.computer.isDanger = true;
        EXPECT_EQ(b.run([](Computer& cp) { return goPawn(cp, 1, 0); }), k.moved);
        EXPECT_EQ(b.entry("blackpawn1"), k.pawn);
        EXPECT_EQ(c.computer.alreadyMoved, k.moved);
        EXPECT_EQ(c.computer.marks.protect[Kind::Pawn][1], k.protectedMark ? 1 : 0);
        if (k.protectedMark) {
            EXPECT_FALSE(c.computer.isDanger);
        }
    }
}

// A rescue step is judged with the pawn standing on the cell: attacked
// along its row by a white rook, it does not step on along the row (the
// first escape, toward the white king's column), but off it.
TEST(PawnMoves, ARescueStepLeavesTheAttackersLine) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        b.putWithKings("blackpawn1 5 5, whiterook1 5 1, blackking 9 10");
        Controller& c = b.c();
        c.computer.attackerX = 5;
        c.computer.attackerY = 1;
        c.computer.isDanger = true;
        EXPECT_TRUE(b.run([](Computer& cp) { return goPawn(cp, 1, 0); }));
        EXPECT_EQ(b.entry("blackpawn1"), "1 4 5");
    }
}

TEST(PawnMoves, ALockedPawnMakesNoRescueMove) {
    ComputerBoard b(profiles::singlePlayer);
    b.putWithKings("blackpawn1 5 5, whitepawn2 6 6");
    Controller& c = b.c();
    c.computer.marks.locked[Kind::Pawn][1] = 1;
    c.computer.attackerX = 6;
    c.computer.attackerY = 6;
    c.computer.isDanger = true;
    EXPECT_FALSE(b.run([](Computer& cp) { return goPawn(cp, 1, 0); }));
    EXPECT_FALSE(c.move.isValid);
    EXPECT_EQ(b.entry("blackpawn1"), "1 5 5");
}

TEST(PawnMoves, DelegateRescueAndQuietMove) {
    {
        // A black pawn orthogonally next to a threatened delegate protects it.
        ComputerBoard b(profiles::singleInfinity);
        b.putWithKings("blackdelegate1 5 5, blackpawn2 5 6, whiterook1 5 1");
        Controller& c = b.c();
        c.computer.attackerX = 5;
        c.computer.attackerY = 1;
        c.computer.isDanger = true;
        EXPECT_FALSE(b.run([](Computer& cp) { return goDelegate(cp, 1, 0); }));
        EXPECT_EQ(c.computer.marks.protect[Kind::Delegate][1], 1);
    }
    {
        // With no white piece on an orthogonal neighbour and the attacker out
        // of reach, a threatened delegate makes no move.
        ComputerBoard b(profiles::singleInfinity);
        b.putWithKings("blackdelegate1 5 5, whiterook1 5 1");
        Controller& c = b.c();
        c.computer.attackerX = 5;
        c.computer.attackerY = 1;
        c.computer.isDanger = true;
        EXPECT_FALSE(b.run([](Computer& cp) { return goDelegate(cp, 1, 0); }));
        EXPECT_EQ(b.entry("blackdelegate1"), "1 5 5");
    }
    {
        // Quiet: delegate 1 from (4, 3) by its drawn choice 2 to (3, 4).
        ComputerBoard b(profiles::singleInfinity);
        b.putWithKings("blackdelegate1 4 3");
        queue(b.c(), {1, 2});
        EXPECT_TRUE(b.run([](Computer& cp) { return goDelegate(cp, 0, 0); }));
        EXPECT_EQ(b.entry("blackdelegate1"), "1 3 4");
    }
}

// Promotion blocking answers the person's last step only while the white
// piece of the pair is on the board: a taken or promoted delegate 4 to 6
// (entry all zero) would otherwise pass the condition of a step toward
// black's side.
TEST(PawnMoves, PromotionBlockingAnswersOnlyAWhitePieceOnTheBoard) {
    struct Case {
        const char* what;
        const char* white;  // delegate 4 after its step from (6, 9) to (5, 8)
        bool blocks;
    };
    const Case cases[] = {
        {"on the board", "whitedelegate4 5 8", true},
        {"taken", "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(profiles::singleInfinity);
        b.putWithKings(std::string("blackdelegate1 9 3") + (*k.white ? std::string(", ") + k.white : ""));
        Controller& c = b.c();
        c.personsMove.previousPiece = b.id("whitedelegate4");
        c.personsMove.formerSpot = {6, 9};
        EXPECT_EQ(b.run(stopDelegatePromote), k.blocks);
        EXPECT_EQ(b.entry("blackdelegate1"), k.blocks ? "1 8 4" : "1 9 3");
        EXPECT_EQ(c.position.thisturn(), k.blocks ? 1 : 2);
    }
}

}  // namespace
}  // namespace orb::test
