#include <gtest/gtest.h>

#include "online/games.h"
#include "support/pair.h"

namespace orb {
namespace {

using test::Pair;

// Both boards alike: every registry entry, the census, and the markers
// (this device's own last move is the other's received one).
void expectSameBoards(const Controller& a, const Controller& b) {
    for (const PieceId& id : a.position.registry().declared())
        EXPECT_EQ(*a.position.registry().at(id), *b.position.registry().at(id)) << pieceKey(a.profile, id);
    EXPECT_EQ(a.position.censusX(), b.position.censusX());
    EXPECT_EQ(a.position.censusY(), b.position.censusY());
    EXPECT_EQ(a.probes.highLightMarker4, b.probes.highLightMarker3);
    EXPECT_EQ(a.probes.highLightMarker5, b.probes.highLightMarker2);
    EXPECT_EQ(a.probes.highLightMarker2, b.probes.highLightMarker5);
    EXPECT_EQ(a.probes.highLightMarker3, b.probes.highLightMarker4);
}

TEST(OnlineGame, AWholeGameOfEachRuleSetEndsInAKingsCaptureOnBothDevices) {
    // Seeds that give the host black in one game and white in the other.
    for (const auto& [p, seed] : {std::pair{&profiles::gamestart, 1u}, std::pair{&profiles::infinityOnline, 2u}}) {
        SCOPED_TRACE(p->name);
        Pair pair(*p, seed);
        EXPECT_EQ(pair.h().whoami, p->classic() ? 2 : 1);
        const auto game = test::wholeGame(*p);
        for (size_t k = 0; k < game.size(); ++k) {
            const auto& m = game[k];
            SCOPED_TRACE(m.piece + " to " + m.cell);
            Engine& mover = pair.side(m.side);
            Controller& c = Pair::controller(mover);
            ASSERT_TRUE(pair.until(
                [&] { return c.position.thisturn() == m.side && c.exchange.MoonTurn == c.exchange.WorldTurn; }));
            pair.tap(mover, m.piece);
            pair.tap(mover, m.cell);
            const int moves = static_cast<int>(k) + 1;
            ASSERT_TRUE(
                pair.until([&] { return pair.h().exchange.MoonTurn == moves && pair.c().exchange.MoonTurn == moves; }));
            expectSameBoards(pair.h(), pair.c());
            EXPECT_EQ(pair.h().exchange.WorldTurn, moves);
            EXPECT_EQ(pair.c().exchange.WorldTurn, moves);
        }
        // The promoted piece stands on both boards, and black's king is gone on both.
        for (Controller* c : {&pair.h(), &pair.c()}) {
            EXPECT_FALSE(c->position.blackalive());
            EXPECT_TRUE(c->position.whitealive());
            const Entry* promoted = p->classic() ? c->position.registry().at(Side::Black, Kind::Queen, 14)
                                                 : c->position.registry().at(Side::Black, Kind::Genie, 5);
            EXPECT_EQ(*promoted, (Entry{{1, 5, 18}}));
        }
        pair.frames(4 * 60);
        EXPECT_TRUE(Pair::controller(pair.side(1)).scene.gameover3->activeSelf());  // white: "WIN"
        EXPECT_TRUE(Pair::controller(pair.side(2)).scene.gameover2->activeSelf());  // black: "LOSE"
    }
}

}  // namespace
}  // namespace orb
