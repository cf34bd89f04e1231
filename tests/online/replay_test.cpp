#include <gtest/gtest.h>

#include "board/cell_angles.h"
#include "board/piece_lookup.h"
#include "online/replay.h"
#include "support/game.h"
#include "support/soak.h"
#include "view/looks.h"

namespace orb {
namespace {

using test::field;
using test::Game;

// Puts a received move into the move broadcast, as the host's state carries it.
void receive(Controller& c, const std::string& which, int row, int col) {
    c.exchange.selectedX = which;
    c.exchange.MoveX = cellAngles(row, col);
    c.exchange.allPosX = row;
    c.exchange.allPosY = col;
    ++c.exchange.WorldTurn;
}

// Replays it as the game does: online by the once-a-second replay with its
// checks, this device's side fixed; offline by the offline controllers' own
// replay, which no game calls.
void replay(Controller& c) {
    if (c.profile.offline()) return online::otherMoves(c);
    c.teamset = 1;
    ASSERT_TRUE(c.exchange.otherMoves);
    c.exchange.otherMoves();
}

// A piece moved by hand, its model with it.
void put(Controller& c, const PieceId& id, int row, int col) {
    Position::Edit board(c.position, c.engine.log());
    board.set(id, 1, row, col);
    placePivot(c.scene, c.position, id, row, col);
}

Color colour(Game& g, const std::string& cell) { return g.object(cell).renderer->material->color; }

TEST(ReceivedMove, AQuietMoveOnEachController) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        SCOPED_TRACE(p.name);
        Game g(p);
        Controller& c = g.c();
        c.whoami = 2;
        const std::string pawn = p.ownNumbering ? "white_pawn11" : "white_pawn1";  // on (5,15)
        const PieceId id = *findPiece(c.position, pawn);
        g.engine().audio().drain();
        receive(c, pawn, 5, 16);
        replay(c);
        EXPECT_EQ(*c.position.registry().at(id), (Entry{{1, 5, 16}}));
        EXPECT_EQ(g.object("bone_" + pawn).localEuler, cellAngles(5, 16));
        EXPECT_EQ(c.exchange.lastX, 5);
        EXPECT_EQ(c.exchange.lastY, 15);
        EXPECT_EQ(field(c, "highLightMarker3"), "row5col15");
        EXPECT_EQ(field(c, "highLightMarker2"), "row5col16");
        EXPECT_EQ(c.exchange.MoonTurn, 1);
        EXPECT_EQ(c.exchange.killed, 0);
        EXPECT_EQ(field(c, "chosenPiece"), pieceKey(p, id));
        // Online white's move shows grey on black's device; offline the replay marks yellow.
        EXPECT_EQ(colour(g, "row5col16"), p.online() ? kMarkerGrey : kMarkerYellow);
        auto sounds = g.engine().audio().drain();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "soundFile");
        EXPECT_FLOAT_EQ(sounds[0].volume, 0.1f);
        EXPECT_EQ(c.exchange.tickings, p.offline() ? 75 : 0);
    }
}

// A black knight takes white pawn 1. On the offline controllers' replay a
// black pawn stands there too (a hand-made board) and goes as well: it takes
// whatever stands on the target; online the referee refuses a move onto a
// piece of the mover's own side.
TEST(ReceivedMove, ACaptureTakesWhatStandsOnTheTargetAndThenAQuietMovePlaysTheMoveSound) {
    for (const Profile* p : {&profiles::infinityOnline, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        Game g(*p);
        Controller& c = g.c();
        c.whoami = 1;
        const PieceId pawn{Side::White, Kind::Pawn, 1}, knight{Side::Black, Kind::Knight, 1};
        const PieceId stacked{Side::Black, Kind::Pawn, 3};
        put(c, pawn, 5, 15);
        put(c, knight, 3, 14);
        if (p->offline()) put(c, stacked, 5, 15);
        g.engine().audio().drain();
        receive(c, "black_knight1", 5, 15);
        replay(c);
        EXPECT_EQ(*c.position.registry().at(pawn), Entry{});
        EXPECT_EQ(*c.position.registry().at(knight), (Entry{{1, 5, 15}}));
        const float park = p->online() ? 1000.0f : 1200.0f;
        EXPECT_EQ(g.object("bone_white_pawn1").worldPosition(), glm::vec3(park));
        if (p->offline()) {
            EXPECT_EQ(*c.position.registry().at(stacked), Entry{});
            EXPECT_EQ(g.object("bone_black_pawn3").worldPosition(), glm::vec3(park));
        }
        EXPECT_EQ(c.exchange.killed, 0);
        auto sounds = g.engine().audio().drain();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "killSound");
        receive(c, "black_knight1", 3, 14);
        replay(c);
        EXPECT_EQ(*c.position.registry().at(knight), (Entry{{1, 3, 14}}));
        sounds = g.engine().audio().drain();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "soundFile");
    }
}

TEST(ReceivedMove, TakingAKingEndsTheGameTwoOrThreeSecondsLater) {
    struct Case {
        Side king;
        double delay;
    };
    for (const Case k : {Case{Side::White, 2.0}, Case{Side::Black, 3.0}}) {
        Game g(profiles::gamestart);
        Controller& c = g.c();
        c.whoami = sideCode(k.king);  // the king's own device receives its capture
        // The other side's queen two cells along the row from the king.
        put(c, {k.king, Kind::King, 0}, 2, 2);
        put(c, {otherSide(k.king), Kind::Queen, 0}, 2, 4);
        receive(c, k.king == Side::White ? "black_queen" : "white_queen", 2, 2);
        replay(c);
        EXPECT_EQ(*c.position.registry().at(k.king, Kind::King, 0), Entry{});
        EXPECT_FALSE(k.king == Side::White ? c.position.whitealive() : c.position.blackalive());
        EXPECT_TRUE(c.exchange.syncDirty & (k.king == Side::White ? sync::whitealive : sync::blackalive));
        bool found = false;
        for (const auto& pend : g.engine().scheduler().pending())
            if (pend.name == "startNewGame" && std::abs(pend.due - g.engine().clock().time() - k.delay) < 1e-9) found = true;
        EXPECT_TRUE(found);
    }
}

TEST(ReceivedMove, MarkersShowTheMoverInItsColourAndThisDevicesOwnMoveInOurs) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.whoami = 1;  // white: its own last move grey, black's received move yellow
    c.probes.highLightMarker4 = {5, 15};
    c.probes.highLightMarker5 = {5, 16};
    receive(c, "black_pawn1", 5, 4);  // from (5,3)
    replay(c);
    EXPECT_EQ(colour(g, "row5col3"), kMarkerYellow);
    EXPECT_EQ(colour(g, "row5col4"), kMarkerYellow);
    EXPECT_EQ(colour(g, "row5col15"), kMarkerGrey);
    EXPECT_EQ(colour(g, "row5col16"), kMarkerGrey);

    Game before(profiles::infinityOnline);  // no move of its own yet: the marker object takes the own colour
    Controller& b = before.c();
    b.whoami = 2;
    receive(b, "white_pawn1", 5, 16);
    replay(b);
    EXPECT_EQ(colour(before, "row0col0"), kMarkerYellow);
}

TEST(ReceivedMove, OriginLookupTakesTheRightNumberAndAnUnknownNameAppliesNothing) {
    Game g(profiles::singleInfinity);
    Controller& c = g.c();
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 12}, 1, 3, 3);
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Queen, 11}, 1, 2, 2);
    struct Case {
        const char* name;
        int row, col;
    };
    int target = 10;  // row 11 is empty, and columns 10 to 15 promote nothing
    for (const Case k : {Case{"white_pawn12", 3, 3}, Case{"white_queen0", 7, 13}, Case{"white_queen11", 2, 2},
                         Case{"black_king", 6, 1}, Case{"white_delegate4", 4, 11}, Case{"black_ghost1", 5, 24}}) {
        receive(c, k.name, 11, target++);
        replay(c);
        EXPECT_EQ(c.exchange.lastX, k.row) << k.name;
        EXPECT_EQ(c.exchange.lastY, k.col) << k.name;
    }
    const test::soak::Snapshot before = test::soak::snapshot(c);
    g.engine().log().drain();
    receive(c, "dang", 11, 16);
    replay(c);
    EXPECT_EQ(test::soak::snapshot(c), before);
    EXPECT_EQ(c.exchange.lastX, 5);  // still black ghost 1's
    EXPECT_EQ(c.exchange.MoonTurn, 6);
    EXPECT_TRUE(g.engine().log().contains("no piece \"dang\" to replay; nothing applied"));
}

TEST(ReceivedMove, APawnOnItsPromotionColumnPromotesAndTheSelectionGoes) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.whoami = 2;
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 1}, 1, 5, 19);
    c.move.selected = PieceId{Side::Black, Kind::Rook, 1};
    setShader(c.scene, "black_rook1", kShaderGlow);
    setShader(c.scene, "row6col6", kShaderGlow);
    receive(c, "white_pawn1", 5, 20);
    replay(c);
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Pawn, 1), Entry{});
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Queen, 1), (Entry{{1, 5, 20}}));
    EXPECT_EQ(g.object("black_rook1").renderer->material->shader, kShaderDiffuse);
    EXPECT_EQ(g.object("row6col6").renderer->material->shader, kShaderDiffuse);
    EXPECT_EQ(field(c, "chosenPiece"), "whitepawn1");
}

TEST(ReceivedMove, AnInfinityOnlyPieceMarksItsTrueOrigin) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.whoami = 2;
    put(c, {Side::White, Kind::Matador, 1}, 2, 12);  // out of the crowd: it takes a clear path
    struct Case {
        const char* name;
        ball::Cell to;
        const char* from;
    };
    // The ghost passes over its neighbours.
    for (const Case k : {Case{"white_matador1", {2, 10}, "row2col12"}, Case{"white_ghost1", {5, 8}, "row5col12"}}) {
        receive(c, k.name, k.to.row, k.to.col);
        replay(c);
        EXPECT_EQ(c.exchange.MoonTurn, c.exchange.WorldTurn) << k.name;
        EXPECT_EQ(field(c, "highLightMarker3"), k.from) << k.name;
    }
}

}  // namespace
}  // namespace orb

namespace orb {
namespace {

// The checks around the replay of an online controller: what the once-a-second
// tick calls when a received move waits.
TEST(ReceivedMoveChecks, AMoveAlreadyOnTheBoardIsCountedNotReplayed) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.exchange.opponent = 2;
    g.seconds(1.2);  // sides fixed: black
    receive(c, "white_pawn1", 5, 15);  // where white pawn 1 already stands
    g.engine().audio().drain();
    c.exchange.otherMoves();
    EXPECT_EQ(c.exchange.MoonTurn, 1);
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Pawn, 1), (Entry{{1, 5, 15}}));
    EXPECT_TRUE(g.engine().audio().drain().empty());
    EXPECT_TRUE(g.engine().log().contains("received move already applied: white_pawn1 on row5col15"));
}

TEST(ReceivedMoveChecks, ARefusedMoveWaitsAndIsLoggedOnce) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.exchange.opponent = 2;
    g.seconds(1.2);
    receive(c, "white_pawn1", 5, 18);  // three cells: no pawn move
    g.engine().log().drain();
    g.seconds(3.0);  // three ticks try it
    EXPECT_EQ(c.exchange.MoonTurn, 0);
    int lines = 0;
    for (const auto& l : g.engine().log().drain()) lines += l.text.find("refused the received move 1") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(ReceivedMoveChecks, NothingIsReplayedBeforeTheSidesAreFixed) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    receive(c, "white_pawn1", 5, 16);
    g.seconds(2.0);  // no side has arrived
    EXPECT_EQ(c.exchange.MoonTurn, 0);
    c.exchange.opponent = 2;
    g.seconds(1.5);
    EXPECT_EQ(c.exchange.MoonTurn, 1);
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Pawn, 1), (Entry{{1, 5, 16}}));
}

}  // namespace
}  // namespace orb
