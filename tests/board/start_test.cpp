/*
 * Checks the state of a newly built game and what the next second or so of running changes in it.
 * A test builds a Game from a profile, reads the Controller behind it, and in the timed cases
 * advances the engine before looking again, so the order of advances and expectations matters. The
 * choice of sides shows in `teamset` and `whoami`, and the colour labels must agree with it. The
 * last test compares the computer's tables across three profiles.
 */
#include <gtest/gtest.h>

#include "board/position.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

TEST(StartSequence, StartingValuesSoundAndMarkers) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        SCOPED_TRACE(p.name);
        Game g(p);
        Controller& c = g.c();
        EXPECT_EQ(c.whoami, 1);
        EXPECT_EQ(c.position.thisturn(), 1);
        EXPECT_EQ(c.move.turncolor, Side::White);
        EXPECT_EQ(c.teamset, 0);
        EXPECT_FLOAT_EQ(c.scene.volume, 0.3f);
        EXPECT_FALSE(c.move.isValid);
        EXPECT_EQ(c.exchange.killed, 0);
        for (const char* m : {"highLightMarker2", "highLightMarker3", "highLightMarker4", "highLightMarker5"})
            EXPECT_EQ(test::field(c, m), "row0col0") << m;
        EXPECT_EQ(c.probes.rangedMoves.size(), p.ownNumbering ? 100u : 120u);
        auto played = g.engine().audio().drain();
        // An assertion, because the next lines index played[0]. A failure here leaves the whole
        // test, so the remaining profiles are not tried.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, "gameSound");
        EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
        if (p.online()) {
            EXPECT_EQ(c.exchange.TIME_minutes, 12);
            EXPECT_EQ(c.exchange.TIME_seconds, 1);
            // Tests a single bit of the mask; other dirty bits may be set beside it.
            EXPECT_TRUE(c.exchange.syncDirty & sync::thisturn);
        }
    }
}

// Nothing opens with both banners, both turn signs or both colour labels
// shown: they start hidden and the choice of sides shows this device's label.
TEST(StartSequence, OneSecondLaterTheSidesAreSetAndTheBannersHidden) {
    Game g(profiles::singleInfinity);
    Controller& c = g.c();
    // The pointers are checked first because the loops below dereference them.
    ASSERT_TRUE(c.scene.gameover3 && c.scene.gameover2 && c.scene.YOUBLACK && c.scene.YOUWHITE && c.scene.go &&
                c.scene.stop);
    // Stops one frame short: after 59 frames `teamset` is still 0 and the 60th makes it 1, so a
    // delay shorter or longer by a frame fails.
    g.frames(59);
    EXPECT_EQ(c.teamset, 0);
    for (Object* o :
         {c.scene.gameover3, c.scene.gameover2, c.scene.YOUBLACK, c.scene.YOUWHITE, c.scene.go, c.scene.stop})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    g.frames(1);
    EXPECT_EQ(c.teamset, 1);
    EXPECT_EQ(c.whoami, 1);
    EXPECT_FALSE(c.scene.YOUBLACK->activeSelf());
    EXPECT_TRUE(c.scene.YOUWHITE->activeSelf());
    EXPECT_FALSE(c.scene.gameover3->activeSelf());
    EXPECT_FALSE(c.scene.gameover2->activeSelf());
}

TEST(StartSequence, OnlineClientDrawsButOnlyLogsTheBroadcast) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    // The draw may fall either way, so both results are accepted.
    EXPECT_TRUE(c.exchange.spun == 1 || c.exchange.spun == 2);
    EXPECT_TRUE(g.engine().log().contains("RPC Function RpcOppon called on client."));
    // Longer than the 60 frames after which the offline game above has its sides, so `teamset`
    // still at 0 shows waiting and not a timer that has yet to run out.
    g.seconds(1.5);
    // No side has arrived: the device waits for it, taking no clicks meanwhile.
    EXPECT_EQ(c.exchange.opponent, 0);
    EXPECT_EQ(c.whoami, 1);
    EXPECT_EQ(c.teamset, 0);
    EXPECT_TRUE(g.engine().scheduler().isPending(&g.controller(), "setTeam"));
    // Written by hand in place of a side that arrives. The pending setTeam has to notice it within
    // 0.2 seconds and take the value over into `whoami`.
    c.exchange.opponent = 2;
    g.seconds(0.2);
    EXPECT_EQ(c.whoami, 2);
    EXPECT_EQ(c.teamset, 1);
    EXPECT_FALSE(c.scene.YOUWHITE->activeSelf());
}

TEST(StartSequence, ComputerBookkeepingFollowsTheRuleSet) {
    Game inf(profiles::aloneInfinity);  // pass-and-play prepares it too
    EXPECT_EQ(inf.c().computer.marks.directions[Kind::Genie].size(), 15u);
    for (const auto& row : inf.c().computer.marks.directions[Kind::Genie]) EXPECT_EQ(row, std::vector<int>(15, 0));
    for (const auto& row : inf.c().computer.marks.directions[Kind::Ghost]) EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(inf.c().computer.marks.spunned.size(), 30u);
    EXPECT_EQ(inf.c().computer.marks.locked[Kind::Genie].size(), 16u);

    // Tables are filled by kind: Ghost and Delegate stay empty under this profile, while Queen
    // still gets 15 rows and a Rook row holds 5 zeros.
    Game classic(profiles::singlePlayer);
    EXPECT_TRUE(classic.c().computer.marks.directions[Kind::Ghost].empty());
    EXPECT_TRUE(classic.c().computer.marks.locked[Kind::Delegate].empty());
    EXPECT_EQ(classic.c().computer.marks.directions[Kind::Queen].size(), 15u);
    for (const auto& row : classic.c().computer.marks.directions[Kind::Rook]) EXPECT_EQ(row, std::vector<int>(5, 0));

    Game online(profiles::gamestart);
    EXPECT_TRUE(online.c().computer.marks.tried[Kind::Rook].empty());
    EXPECT_TRUE(online.c().computer.marks.spunned.empty());
}

}  // namespace
}  // namespace orb
