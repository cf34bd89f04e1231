#include <gtest/gtest.h>

#include "board/cell_angles.h"
#include "board/piece_lookup.h"
#include "play/apply.h"
#include "play/click.h"
#include "play/position.h"
#include "play/promotion.h"
#include "support/board.h"
#include "support/click.h"
#include "view/highlight.h"
#include "view/looks.h"

namespace orb {
namespace {

using test::field;
using test::Game;
using test::tap;

// What one legal white move (pawn 1 one cell along its row) leaves behind, per controller.
struct ApplyCase {
    const Profile* profile;
    bool switchesTurn;      // offline: the device switches the side to move itself
    bool marksByColour;     // offline: markers 2/3 for white; online: 4/5 for this device
    bool recordsForComputer;
    bool schedulesReply;
    bool sendsToHost;
};

const ApplyCase kCases[] = {
    {&profiles::singleInfinity, true, true, true, true, false},
    {&profiles::aloneInfinity, true, true, true, false, false},
    {&profiles::singlePlayer, true, true, true, true, false},
    {&profiles::aloneClassic, true, true, true, false, false},
    {&profiles::infinityOnline, false, false, false, false, true},
    {&profiles::gamestart, false, false, false, false, true},
};

TEST(MoveApplication, StepsOfEachController) {
    for (const auto& k : kCases) {
        const Profile& p = *k.profile;
        SCOPED_TRACE(p.name);
        Game g(p);
        Controller& c = g.c();
        c.exchange.opponent = 1;  // online: the side a connection would give this device
        g.seconds(1.1);
        std::vector<std::string> sent;
        c.exchange.cmdSendPos = [&](const std::string& which, const glm::vec3&, int row, int col, int) {
            // The move is counted before it is sent.
            sent.push_back("pos " + which + " " + std::to_string(c.exchange.MoonTurn) + " " + std::to_string(row) +
                           "," + std::to_string(col));
        };
        c.exchange.cmdSendMove = [&] { sent.push_back("move " + field(c, "selected")); };
        const std::string pawn = p.ownNumbering ? "white_pawn11" : "white_pawn1";  // on (5,15) in every layout
        tap(g, pawn);
        ASSERT_EQ(field(c, "selected"), pawn);
        g.engine().audio().drain();
        tap(g, "row5col16");
        EXPECT_EQ(field(c, "selected"), "dang");
        EXPECT_FALSE(c.move.isValid);
        EXPECT_EQ(c.exchange.killed, 0);
        EXPECT_EQ(c.position.thisturn(), k.switchesTurn ? 2 : 1);
        if (k.marksByColour) {
            EXPECT_EQ(field(c, "highLightMarker2"), "row5col16");
            EXPECT_EQ(field(c, "highLightMarker3"), "row5col15");
            EXPECT_EQ(field(c, "highLightMarker4"), "row0col0");
        } else {
            EXPECT_EQ(field(c, "highLightMarker4"), "row5col15");
            EXPECT_EQ(field(c, "highLightMarker5"), "row5col16");
            EXPECT_EQ(field(c, "highLightMarker2"), "row0col0");
            EXPECT_EQ(g.object("row5col16").renderer->material->color, (Color{0.5f, 0.5f, 0.5f, 1}));
        }
        EXPECT_EQ(field(c, "previousPiece"), k.recordsForComputer ? pawn : "");
        for (const char* call : {"computerMove", "glitch", "dontGlitch"})
            EXPECT_EQ(g.engine().scheduler().isPending(&g.controller(), call), k.schedulesReply) << call;
        if (k.sendsToHost) {
            EXPECT_EQ(c.exchange.MoonTurn, 1);
            EXPECT_EQ(sent, (std::vector<std::string>{"pos " + pawn + " 1 5,16", "move " + pawn}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
        auto sounds = g.engine().audio().drain();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "soundFile");
        EXPECT_FLOAT_EQ(sounds[0].volume, 0.1f);
        EXPECT_EQ(g.object(pawn).renderer->material->shader, kShaderDiffuse);
    }
}

// A move is resolved once, where it comes in: what it takes there and what
// its end promotes, by the rules of its source, and the capture flag it
// goes with.
TEST(MoveApplication, AMoveIsResolvedWithWhatItTakesAndWhatItPromotes) {
    struct Case {
        const char* what;
        const Profile* profile;
        Source source;
        PieceId mover;
        ball::Cell to;
        std::vector<PieceId> captured, promoted;
    };
    const PieceId whitePawn{Side::White, Kind::Pawn, 1}, whiteDelegate{Side::White, Kind::Delegate, 1};
    const PieceId blackRook{Side::Black, Kind::Rook, 1}, whiteRook{Side::White, Kind::Rook, 2};
    const Case cases[] = {
        {"a quiet step", &profiles::aloneInfinity, Source::CellClick, whitePawn, {3, 4}, {}, {}},
        {"a capture onto the promotion column", &profiles::aloneInfinity, Source::EnemyClick, whitePawn, {3, 6},
         {blackRook}, {whitePawn}},
        {"a delegate becomes its genie", &profiles::singleInfinity, Source::Computer, whiteDelegate, {3, 6},
         {blackRook}, {whiteDelegate}},
        {"a move here never takes its own side", &profiles::aloneClassic, Source::CellClick, whitePawn, {3, 20}, {},
         {whitePawn}},
        {"a received move takes whatever stands there", &profiles::gamestart, Source::Received, whitePawn, {3, 20},
         {whiteRook}, {whitePawn}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g(*k.profile);
        Controller& c = g.c();
        Position::Edit(c.position, c.engine.log()).set(k.mover, 1, 4, 5);
        Position::Edit(c.position, c.engine.log()).set(blackRook, 1, 3, 6);
        Position::Edit(c.position, c.engine.log()).set(whiteRook, 1, 3, 20);
        const Move m = moveOf(c.position, k.mover, k.to, k.source, c.exchange.killed);
        EXPECT_EQ(m.piece, k.mover);
        EXPECT_EQ(m.from, (ball::Cell{4, 5}));
        EXPECT_EQ(m.to, k.to);
        EXPECT_EQ(m.angles, cellAngles(k.to.row, k.to.col));
        EXPECT_EQ(m.captured, k.captured);
        EXPECT_EQ(m.promoted, k.promoted);
        EXPECT_EQ(m.killed, k.captured.empty() ? 0 : 1);
    }
}

// On a board set up by hand a move may find more on the target, or other
// pawns and delegates on their promotion columns: it takes and promotes
// them all, pawns offline only the first, and a piece it takes promotes no more.
TEST(MoveApplication, OnAHandMadeBoardAMoveTakesAndPromotesAllThereIs) {
    struct Case {
        const char* what;
        const Profile* profile;
        Source source;
        std::vector<std::pair<PieceId, ball::Cell>> board;
        std::vector<PieceId> captured, promoted;
    };
    const PieceId mover{Side::White, Kind::Rook, 1};  // from (8, 8) to (3, 8)
    const PieceId wp2{Side::White, Kind::Pawn, 2}, wp3{Side::White, Kind::Pawn, 3}, bp4{Side::Black, Kind::Pawn, 4};
    const PieceId bd2{Side::Black, Kind::Delegate, 2}, wd3{Side::White, Kind::Delegate, 3};
    const Case cases[] = {
        {"two on the target", &profiles::aloneInfinity, Source::CellClick, {{bp4, {3, 8}}, {bd2, {3, 8}}},
         {bp4, bd2}, {}},
        {"a received move takes either side, in its own order", &profiles::infinityOnline, Source::Received,
         {{wp2, {3, 8}}, {wd3, {3, 8}}, {bd2, {3, 8}}}, {wd3, wp2, bd2}, {}},
        {"offline the first pawn only, every delegate", &profiles::aloneInfinity, Source::Computer,
         {{wp2, {5, 6}}, {wp3, {7, 20}}, {bp4, {2, 18}}, {wd3, {1, 20}}, {bd2, {9, 8}}}, {}, {wp2, wd3, bd2}},
        {"online every pawn", &profiles::gamestart, Source::CellClick, {{wp2, {5, 6}}, {bp4, {2, 18}}}, {},
         {wp2, bp4}},
        {"a pawn the move takes stays taken", &profiles::aloneClassic, Source::CellClick, {{bp4, {3, 8}}}, {bp4},
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g(*k.profile);
        Controller& c = g.c();
        {
            Position::Edit board(c.position, c.engine.log());
            board.set(mover, 1, 8, 8);
            for (const auto& [id, cell] : k.board) board.set(id, 1, cell.row, cell.col);
        }
        const Move m = moveOf(c.position, mover, {3, 8}, k.source, c.exchange.killed);
        EXPECT_EQ(m.captured, k.captured);
        EXPECT_EQ(m.promoted, k.promoted);
        applyMove(c, m, k.source);
        for (const PieceId& id : k.captured) EXPECT_EQ(*c.position.registry().at(id), Entry{});
        for (const PieceId& id : k.promoted) EXPECT_EQ(c.position.registry().at(promotedTo(id))->alive(), 1);
    }
}

TEST(MoveApplication, TheGamepadButtonClicksAtThePointer) {
    Game g(profiles::aloneClassic);
    g.seconds(1.1);
    // The white king stands on the cell that faces the camera; the pointer rests on it.
    g.engine().input().setPointerPosition({640.0f, 296.0f});
    g.engine().input().setPadButton("Xbuttona", true);
    g.frames(1);
    g.engine().input().setPadButton("Xbuttona", false);
    EXPECT_EQ(field(g.c(), "selected"), "white_king");
}

TEST(MoveApplication, OnlineCellClicksWaitForThisDevicesTurn) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.exchange.opponent = 2;  // black: white is to move
    g.seconds(1.1);
    tap(g, "white_pawn1");
    EXPECT_EQ(field(c, "selected"), "white_pawn1");  // selecting is always allowed
    tap(g, "row5col16");
    EXPECT_EQ(c.position.registry().at(Side::White, Kind::Pawn, 1)->col(), 15);
    EXPECT_EQ(field(c, "selected"), "white_pawn1");
}

// Against the computer the person plays white only: a click on a black
// piece never selects it, and a cell click moves only a white piece while
// white is to move. In pass-and-play the person at the device plays both.
TEST(MoveApplication, AgainstTheComputerThePersonMovesWhiteOnly) {
    struct Case {
        const Profile* profile;
        bool personPlaysBlack;
    };
    for (const Case& k : {Case{&profiles::singleInfinity, false}, Case{&profiles::singlePlayer, false},
                          Case{&profiles::aloneInfinity, true}, Case{&profiles::aloneClassic, true}}) {
        SCOPED_TRACE(k.profile->name);
        Game g(*k.profile);
        Controller& c = g.c();
        g.seconds(1.1);
        tap(g, "white_pawn1");
        tap(g, "row5col16");
        ASSERT_EQ(c.position.thisturn(), 2);
        // Black to move: the click on a black piece and the cell click.
        tap(g, "black_pawn1");
        EXPECT_EQ(field(c, "selected"), k.personPlaysBlack ? "black_pawn1" : "dang");
        tap(g, "row5col4");
        EXPECT_EQ(c.position.registry().at(Side::Black, Kind::Pawn, 1)->col(), k.personPlaysBlack ? 4 : 3);
        if (k.personPlaysBlack) continue;
        // However a black piece became the selection, a cell click does not move it ...
        SelectPiece(c, {Side::Black, Kind::Pawn, 1});
        SelectSpace(c, {5, 4});
        EXPECT_EQ(c.position.registry().at(Side::Black, Kind::Pawn, 1)->col(), 3);
        // ... nor a white one while black is to move.
        SelectPiece(c, {Side::White, Kind::Pawn, 2});
        SelectSpace(c, {7, 16});
        EXPECT_EQ(c.position.registry().at(Side::White, Kind::Pawn, 2)->col(), 15);
        EXPECT_EQ(c.position.thisturn(), 2);
    }
}

// After the computer's turn the person's selection stands as it was: the
// piece selected and glowing with its destinations lit, or dropped when the
// turn took it; with nothing selected `selected` takes its value back.
TEST(MoveApplication, TheSelectionStandsAgainAfterTheComputersTurn) {
    test::SceneBoard b(profiles::singlePlayer, false);
    Game& g = b.game();
    Controller& c = g.c();
    g.seconds(1.1);
    tap(g, "white_pawn2");
    const test::CellList destinations = b.lit();
    ASSERT_FALSE(destinations.empty());
    // What the computer's trials and a committed move leave behind.
    auto clobber = [&] {
        c.move.selected = PieceId{Side::Black, Kind::King, 0};
        relayArray(c.position, c.move, lookupOf(c.move.selected));
        c.move.currentPosition = {6, 1};
        resetSpaceHighlights(c.probes, c.scene);
    };
    const PieceId pawn2{Side::White, Kind::Pawn, 2};
    clobber();
    restoreSelection(c, pawn2);
    EXPECT_EQ(field(c, "selected"), "white_pawn2");
    EXPECT_EQ(field(c, "chosenPiece"), "whitepawn2");
    EXPECT_EQ(c.move.currentPosition.row, 6);
    EXPECT_EQ(c.move.currentPosition.col, 15);
    EXPECT_EQ(g.object("white_pawn2").renderer->material->shader, kShaderGlow);
    EXPECT_EQ(b.lit(), destinations);
    // Taken by the computer's move: dropped, nothing glows.
    clobber();
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 2}, 0, 0, 0);
    restoreSelection(c, pawn2);
    EXPECT_EQ(field(c, "selected"), "dang");
    EXPECT_EQ(g.object("white_pawn2").renderer->material->shader, kShaderDiffuse);
    EXPECT_TRUE(b.lit().empty());
    clobber();
    restoreSelection(c, std::nullopt);
    EXPECT_EQ(field(c, "selected"), "dang");
}

}  // namespace
}  // namespace orb
