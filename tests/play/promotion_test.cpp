#include <gtest/gtest.h>

#include "board/setup.h"
#include "play/capture.h"
#include "play/promotion.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

struct PromotionCase {
    const Profile* profile;
    Kind from;
    Side side;
    int n, row, col;
    bool promotes;
};

// Promotion columns: white 6 or 20, black 8 or 18, on any row.
const PromotionCase kCases[] = {
    {&profiles::aloneClassic, Kind::Pawn, Side::White, 3, 5, 6, true},
    {&profiles::aloneClassic, Kind::Pawn, Side::White, 12, 1, 20, true},
    {&profiles::aloneClassic, Kind::Pawn, Side::White, 3, 5, 8, false},
    {&profiles::aloneClassic, Kind::Pawn, Side::Black, 2, 12, 18, true},
    {&profiles::aloneClassic, Kind::Pawn, Side::Black, 2, 7, 6, false},
    {&profiles::singleInfinity, Kind::Pawn, Side::White, 9, 12, 6, true},
    {&profiles::gamestart, Kind::Pawn, Side::Black, 14, 4, 8, true},
    {&profiles::infinityOnline, Kind::Pawn, Side::White, 5, 3, 20, true},
    {&profiles::aloneInfinity, Kind::Delegate, Side::White, 4, 1, 20, true},
    {&profiles::aloneInfinity, Kind::Delegate, Side::Black, 9, 6, 18, true},
    {&profiles::aloneInfinity, Kind::Delegate, Side::Black, 9, 6, 20, false},
    {&profiles::infinityOnline, Kind::Delegate, Side::Black, 1, 9, 8, true},
};

TEST(Promotion, PawnsBecomeQueensAndDelegatesGeniesOnTheirColumns) {
    for (const auto& k : kCases) {
        const Profile& p = *k.profile;
        SCOPED_TRACE(std::string(p.name) + " " + std::string(kindWord(k.from)) + std::to_string(k.n));
        Game g(p);
        Controller& c = g.c();
        const PieceId from{k.side, k.from, k.n};
        const PieceId to{k.side, k.from == Kind::Pawn ? Kind::Queen : Kind::Genie, k.n};
        c.registry.at(from)->set(1, k.row, k.col);
        placePivot(c, from, k.row, k.col);
        const glm::vec3 angles = g.object(pivotName(p, from)).localEuler;
        g.engine().audio().drain();
        promote(c, promotionsOf(c, from, {k.row, k.col}, {}));
        auto sounds = g.engine().audio().drain();
        if (!k.promotes) {
            EXPECT_EQ(*c.registry.at(to), Entry{});
            EXPECT_EQ(*c.registry.at(from), (Entry{{1, k.row, k.col}}));
            for (const auto& s : sounds) EXPECT_NE(s.clip, "queenSound");
            continue;
        }
        EXPECT_EQ(*c.registry.at(to), (Entry{{1, k.row, k.col}}));
        // Offline a promoted pawn keeps 1200s; online, and every delegate, are zeros.
        Entry cleared = (k.from == Kind::Pawn && p.offline()) ? Entry{{0, 1200, 1200}} : Entry{};
        EXPECT_EQ(*c.registry.at(from), cleared);
        Object& toPivot = g.object(pivotName(p, to));
        EXPECT_EQ(toPivot.worldPosition(), glm::vec3(0.0f));
        EXPECT_EQ(toPivot.localEuler, angles);
        float park = p.online() ? 1000.0f : 1200.0f;
        EXPECT_EQ(g.object(pivotName(p, from)).worldPosition(), glm::vec3(park));
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back().clip, "queenSound");
        EXPECT_FLOAT_EQ(sounds.back().volume, 0.3f);
    }
}

TEST(Promotion, OfflineOnlyTheFirstQualifyingPawnOnlineEveryOne) {
    for (const Profile* p : {&profiles::aloneClassic, &profiles::gamestart}) {
        Game g(*p);
        Controller& c = g.c();
        c.registry.at(Side::White, Kind::Pawn, 12)->set(1, 5, 6);
        c.registry.at(Side::Black, Kind::Pawn, 2)->set(1, 5, 18);
        // Whatever moves: here the white king one step.
        const PieceId king{Side::White, Kind::King, 0};
        const Entry& k = *c.registry.at(king);
        const ball::Cell step{k.row(), k.col() + 1};
        promote(c, promotionsOf(c, king, step, {}));
        EXPECT_EQ(c.registry.at(Side::White, Kind::Queen, 12)->alive(), 1) << p->name;
        EXPECT_EQ(c.registry.at(Side::Black, Kind::Queen, 2)->alive(), p->online() ? 1 : 0) << p->name;
        if (p->offline()) {
            promote(c, promotionsOf(c, king, step, {}));  // the next move promotes the other
            EXPECT_EQ(c.registry.at(Side::Black, Kind::Queen, 2)->alive(), 1);
        }
    }
}

TEST(Promotion, CapturedAndPromotedPiecesNeverPromoteAgain) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    c.registry.at(Side::White, Kind::Pawn, 1)->set(0, 0, 0);        // captured
    c.registry.at(Side::White, Kind::Pawn, 2)->set(0, 1200, 1200);  // promoted before
    g.engine().audio().drain();
    c.chosenPiece = "dang";
    // The white king's step promotes nothing; nor does a pawn taken on its column.
    const Entry& king = *c.registry.at(Side::White, Kind::King, 0);
    EXPECT_TRUE(promotionsOf(c, {Side::White, Kind::King, 0}, {king.row(), king.col() + 1}, {}).empty());
    const PieceId pawn3{Side::White, Kind::Pawn, 3};
    c.registry.at(pawn3)->set(1, 5, 20);
    EXPECT_TRUE(promotionsOf(c, {Side::Black, Kind::Rook, 1}, {5, 20}, std::vector{pawn3}).empty());
    EXPECT_TRUE(g.engine().audio().drain().empty());
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(*c.registry.at(Side::White, Kind::Queen, n), Entry{});
}

TEST(Capture, TakesEveryPieceOfTheOtherSideOnTheTarget) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    c.registry.at(Side::Black, Kind::Pawn, 4)->set(1, 6, 9);
    c.registry.at(Side::Black, Kind::Genie, 2)->set(1, 6, 9);  // two on one cell: both go
    c.registry.at(Side::White, Kind::Rook, 1)->set(1, 6, 9);   // the mover's side is never touched
    const PieceId mover{Side::White, Kind::Queen, 0};
    killenemy(c, takenBy(c, mover, {6, 9}, kLocalCapture), kLocalCapture);
    EXPECT_EQ(*c.registry.at(Side::Black, Kind::Pawn, 4), Entry{});
    EXPECT_EQ(*c.registry.at(Side::Black, Kind::Genie, 2), Entry{});
    EXPECT_EQ(*c.registry.at(Side::White, Kind::Rook, 1), (Entry{{1, 6, 9}}));
    EXPECT_EQ(g.object("bone_black_pawn4").worldPosition(), glm::vec3(1200.0f));
    EXPECT_EQ(c.killed, 1);
    EXPECT_TRUE(c.blackalive);
}

TEST(Capture, AnEmptyTargetChangesNothingAndAKingEndsItsSide) {
    Game g(profiles::gamestart);
    Controller& c = g.c();
    const PieceId mover{Side::Black, Kind::Queen, 0};
    killenemy(c, takenBy(c, mover, {3, 3}, kLocalCapture), kLocalCapture);
    EXPECT_EQ(c.killed, 0);
    c.syncDirty = 0;
    killenemy(c, takenBy(c, mover, {6, 13}, kLocalCapture), kLocalCapture);  // the white king
    EXPECT_EQ(*c.registry.at(Side::White, Kind::King, 0), Entry{});
    EXPECT_FALSE(c.whitealive);
    EXPECT_EQ(c.killed, 1);
    EXPECT_EQ(c.syncDirty, sync::whitealive | sync::killed);
    EXPECT_EQ(g.object("bone_white_king").worldPosition(), glm::vec3(1000.0f));
}

}  // namespace
}  // namespace orb
