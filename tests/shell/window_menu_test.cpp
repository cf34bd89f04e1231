// The menu, its pages and panels, the six modes and the links, played in the
// real window by a script that saves a screenshot of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/link_settings.h"
#include "support/picture.h"
#include "support/run.h"

namespace orb::test {
namespace {

TEST(WindowMenu, EveryPagePanelAndModeFromTheTitleScreen) {
    ShotScript script("orb_menu_shots");
    auto line = [&](const std::string& l) { script.line(l); };
    auto shot = [&](const std::string& name) { script.shot(name); };
    // A gamepad is connected, so that its stick moves the pointer at the end.
    line("gamepad on");
    line("frames 3");
    shot("title");
    line("press startButton");
    line("wait 1.1");
    shot("menu");
    line("press menuButton");
    shot("menu_panel");
    const std::pair<const char*, const char*> pages[] = {
        {"menuRules", "rules"},          {"rulesTabPoles", "rules_poles"},   {"menuNotes", "notes"},
        {"notesTabForever", "notes_infinity"}, {"menuPieces", "pieces"},     {"queenButton", "piece_queen"},
        {"genieButton", "piece_genie"},  {"menuCredits", "credits"},         {"menuLeaders", "leaderboard1"},
        {"leaderTab1_2", "leaderboard2"}, {"leaderTab2_3", "leaderboard3"}, {"leaderTab3_4", "leaderboard4"},
        {"leaderClose4", "leaderboards_closed"}, {"menuHighlight", "highlight_on"}, {"menuViewButtons", "view_buttons"},
        {"menuExit", "exit_question"},
    };
    for (const auto& [button, name] : pages) {
        line(std::string("press ") + button);
        shot(name);
    }
    line("press sureNo");
    line("press menuClose");
    // Each of the six modes, started and returned from.
    for (const char* start : {"startgame5", "startgame6", "startAlone1", "startAlone2", "startgame1", "startgame2"}) {
        line(std::string("press ") + start);
        line("wait 1.1");
        shot(std::string("mode_") + start);
        line("press menuButton");
        line("press menuMain");
        line("wait 0.2");
        shot(std::string("back_from_") + start);
    }
    // The links, recorded by the test handler, and the gamepad cursor.
    for (const char* link : {"linkForum", "linkGroup", "linkOtherGame", "linkExpansion"})
        line(std::string("press ") + link);
    line("axis LstickHor 1");
    line("axis LstickVert -1");
    line("frames 10");
    line("axis LstickHor 0");
    line("axis LstickVert 0");
    shot("gamepad_cursor");
    line("log");
    const std::string file = script.write();

    // Links this build has no address for have no button: those presses fail.
    const char* addresses[] = {build_links::communityForumUrl, build_links::socialGroupUrl,
                               build_links::otherGameStoreUrl, build_links::expansionStoreUrl};
    bool everyLink = true;
    for (const char* a : addresses) everyLink = everyLink && a[0] != '\0';
    const Outcome run = runGame("--script '" + file + "' --size 800x500");
    EXPECT_EQ(run.status, everyLink ? 0 : 2) << run.output;
    for (const char* a : addresses) {
        if (a[0]) {
            EXPECT_NE(run.output.find(std::string("address recorded, not opened: ") + a), std::string::npos);
        }
    }
    // The online buttons open their lobbies.
    EXPECT_EQ(run.output.find("no scene \"Lobby\" to launch"), std::string::npos) << run.output;
    // Ten frames up and to the right from (960, 540) counted from the bottom left.
    EXPECT_NE(run.output.find("cursor placed at window pixel 1110 -190"), std::string::npos) << run.output;

    for (const std::string& name : script.shots()) {
        const Picture p = script.picture(name);
        ASSERT_TRUE(p.loaded()) << name;
        EXPECT_EQ(p.width, 800);
        EXPECT_EQ(p.height, 500);
    }
    // The menu panel covers the start screen; the exit question lies over it.
    const Picture menu = script.picture("menu"), panel = script.picture("menu_panel");
    EXPECT_GT(menu.brightness(0.05f, 0.2f, 0.3f, 0.6f), panel.brightness(0.3f, 0.5f, 0.6f, 0.6f));
    const Picture rules = script.picture("rules"), poles = script.picture("rules_poles");
    EXPECT_NE(rules.rgb, poles.rgb);
    const Picture game = script.picture("mode_startgame5");
    EXPECT_GT(game.brightness(0.4f, 0.4f, 0.6f, 0.6f), 40.0);  // the ball with its pieces
}

}  // namespace
}  // namespace orb::test
