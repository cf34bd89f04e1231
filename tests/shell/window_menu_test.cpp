// The menu, its pages and panels, the six modes and the links, played in the
// real window by a script that saves a screenshot of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "shell/link_settings.h"
#include "support/picture.h"
#include "support/run.h"

namespace orb::test {
namespace {

TEST(WindowMenu, EveryPagePanelAndModeFromTheTitleScreen) {
    // One folder per test process: checkouts tested side by side must not share it.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("orb_menu_shots-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> shots;
    std::string script;
    auto line = [&](const std::string& l) { script += l + "\n"; };
    auto shot = [&](const std::string& name) {
        shots.push_back(name);
        line("shot " + (dir / (name + ".png")).string());
    };
    line("frames 3");
    shot("title");
    line("press startButton");
    line("wait 1.1");
    shot("menu");
    line("press menuButton");
    shot("menu_panel");
    const std::pair<const char*, const char*> pages[] = {
        {"menuRules", "rules"},          {"rulesTabPoles", "rules_poles"},   {"menuNotes", "notes"},
        {"notesTabForever", "notes_infinity"}, {"menuPieces", "pieces"},     {"kingButton", "piece_king"},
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
    const std::string file = (dir / "walk.orb").string();
    std::ofstream(file) << script;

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

    for (const std::string& name : shots) {
        const Picture p = loadPicture((dir / (name + ".png")).string());
        ASSERT_TRUE(p.loaded()) << name;
        EXPECT_EQ(p.width, 800);
        EXPECT_EQ(p.height, 500);
    }
    // The menu panel covers the start screen; the exit question lies over it.
    const Picture menu = loadPicture((dir / "menu.png").string()), panel = loadPicture((dir / "menu_panel.png").string());
    EXPECT_GT(menu.brightness(0.05f, 0.2f, 0.3f, 0.6f), panel.brightness(0.3f, 0.5f, 0.6f, 0.6f));
    const Picture rules = loadPicture((dir / "rules.png").string()), poles = loadPicture((dir / "rules_poles.png").string());
    EXPECT_NE(rules.rgb, poles.rgb);
    const Picture game = loadPicture((dir / "mode_startgame5.png").string());
    EXPECT_GT(game.brightness(0.4f, 0.4f, 0.6f, 0.6f), 40.0);  // the ball with its pieces
}

}  // namespace
}  // namespace orb::test
