// The menu, its pages and panels, the six modes and the links, played in the
// real window by a script that saves a screenshot of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <stb/stb_image.h>

#include "shell/link_settings.h"
#include "support/run.h"

namespace orb::test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool loaded() const { return !rgb.empty(); }
    // The mean brightness of a rect in screen fractions.
    double brightness(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                const unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? sum / n : 0;
    }
};

Picture load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width * p.height * 3));
    stbi_image_free(data);
    return p;
}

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
        const Picture p = load((dir / (name + ".png")).string());
        ASSERT_TRUE(p.loaded()) << name;
        EXPECT_EQ(p.width, 800);
        EXPECT_EQ(p.height, 500);
    }
    // The menu panel covers the start screen; the exit question lies over it.
    const Picture menu = load((dir / "menu.png").string()), panel = load((dir / "menu_panel.png").string());
    EXPECT_GT(menu.brightness(0.05f, 0.2f, 0.3f, 0.6f), panel.brightness(0.3f, 0.5f, 0.6f, 0.6f));
    const Picture rules = load((dir / "rules.png").string()), poles = load((dir / "rules_poles.png").string());
    EXPECT_NE(rules.rgb, poles.rgb);
    const Picture game = load((dir / "mode_startgame5.png").string());
    EXPECT_GT(game.brightness(0.4f, 0.4f, 0.6f, 0.6f), 40.0);  // the ball with its pieces
}

}  // namespace
}  // namespace orb::test
