#include <gtest/gtest.h>

#include "support/click.h"

namespace orb {
namespace {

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
        c.opponent = 1;  // online: the side a connection would give this device
        g.seconds(1.1);
        std::vector<std::string> sent;
        c.cmdSendPos = [&](Controller& cc) {
            // The move is counted before it is sent, with its orientation and capture flag.
            sent.push_back("pos " + cc.selected + " " + std::to_string(cc.MoonTurn) + " " +
                           std::to_string(cc.tryPositionX) + "," + std::to_string(cc.tryPositionY));
        };
        c.cmdSendMove = [&](Controller& cc) { sent.push_back("move " + cc.selected); };
        const std::string pawn = p.ownNumbering ? "white_pawn11" : "white_pawn1";  // on (5,15) in every layout
        tap(g, pawn);
        ASSERT_EQ(c.selected, pawn);
        g.engine().audio().drain();
        tap(g, "row5col16");
        EXPECT_EQ(c.selected, "dang");
        EXPECT_FALSE(c.isValid);
        EXPECT_EQ(c.killed, 0);
        EXPECT_EQ(c.thisturn, k.switchesTurn ? 2 : 1);
        if (k.marksByColour) {
            EXPECT_EQ(c.highLightMarker2, "row5col16");
            EXPECT_EQ(c.highLightMarker3, "row5col15");
            EXPECT_EQ(c.highLightMarker4, "row0col0");
        } else {
            EXPECT_EQ(c.highLightMarker4, "row5col15");
            EXPECT_EQ(c.highLightMarker5, "row5col16");
            EXPECT_EQ(c.highLightMarker2, "row0col0");
            EXPECT_EQ(g.object("row5col16").renderer->material->color, (Color{0.5f, 0.5f, 0.5f, 1}));
        }
        EXPECT_EQ(c.previousPiece, k.recordsForComputer ? pawn : "");
        for (const char* call : {"computerMove", "glitch", "dontGlitch"})
            EXPECT_EQ(g.engine().scheduler().isPending(&g.controller(), call), k.schedulesReply) << call;
        if (k.sendsToHost) {
            EXPECT_EQ(c.MoonTurn, 1);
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

TEST(MoveApplication, TheGamepadButtonClicksAtThePointer) {
    Game g(profiles::aloneClassic);
    g.seconds(1.1);
    // The white king stands on the cell that faces the camera; the pointer rests on it.
    g.engine().input().setPointerPosition({640.0f, 296.0f});
    g.engine().input().setPadButton("Xbuttona", true);
    g.frames(1);
    g.engine().input().setPadButton("Xbuttona", false);
    EXPECT_EQ(g.c().selected, "white_king");
}

TEST(MoveApplication, OnlineCellClicksWaitForThisDevicesTurn) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    c.opponent = 2;  // black: white is to move
    g.seconds(1.1);
    tap(g, "white_pawn1");
    EXPECT_EQ(c.selected, "white_pawn1");  // selecting is always allowed
    tap(g, "row5col16");
    EXPECT_EQ(c.registry.at(Side::White, Kind::Pawn, 1)->col(), 15);
    EXPECT_EQ(c.selected, "white_pawn1");
}

}  // namespace
}  // namespace orb
