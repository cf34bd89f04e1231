// The game as a player meets it, in the real window: the leaderboard screen
// after a win leaves the end banner and its buttons in view and working,
// one menu page at a time, a tap on the cell round a piece's foot, the side
// label after a pass-and-play win, and the whole ball in windows of every
// shape. Each step saves a screenshot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec4.hpp>

#include "board/position.h"
#include "shell/menu_layout.h"
#include "shell/screen_layout.h"
#include "shell/view_controls.h"
#include "support/board.h"
#include "support/picture.h"
#include "support/process.h"
#include "support/rim.h"
#include "support/run.h"
#include "support/x_display.h"
#include "view/looks.h"

namespace orb::test {
namespace {

// Screen fractions: the end banner across the middle, the panel under it
// with New game and Main menu, and the band above the banner.
constexpr glm::vec4 kBanner{0.0f, 0.41f, 1.0f, 0.59f};
constexpr glm::vec4 kEndPanel{0.3f, 0.63f, 0.7f, 0.74f};
constexpr glm::vec4 kAbove{0.2f, 0.1f, 0.8f, 0.38f};
// Inside the leaderboard screen wherever it stands above the banner.
constexpr glm::vec4 kScreen{0.4f, 0.14f, 0.6f, 0.3f};

double diff(const Picture& a, const Picture& b, glm::vec4 r) { return a.difference(b, r.x, r.y, r.z, r.w); }

class LeaderboardAfterAWin : public ::testing::TestWithParam<const char*> {};

// Six seconds after a win the leaderboard screen opens above the banner: the
// banner and the panel under it look as they did, Escape closes the screen,
// and New game then starts a new game.
TEST_P(LeaderboardAfterAWin, LeavesTheBannerAndItsButtonsInViewAndClosesWithEscape) {
    const std::string mode = GetParam();
    ShotScript s("orb_leaderboard_after_" + mode);
    s.line("wait 1.2");
    takeTheBlackKing(s);
    s.line("wait 2.2");
    s.shot("end_panel");
    // Both requests of the screen made: a player with wins on the board
    // before has it asked for again once their score has loaded.
    s.line("wait 6");
    s.shot("leaderboard_open");
    s.line("key escape");
    s.shot("leaderboard_closed");
    s.line("wait 0.2");
    s.line("press gameOverNew");
    s.line("wait 1.2");
    s.line("get gameIsOver");
    s.shot("new_game");
    const Outcome run = runGame("--mode " + mode + " --script '" + s.write() + "' --size 1126x704");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("gameIsOver false"), std::string::npos) << run.output;
    const Picture panel = s.picture("end_panel"), open = s.picture("leaderboard_open"),
                  closed = s.picture("leaderboard_closed");
    ASSERT_TRUE(panel.loaded() && open.loaded() && closed.loaded());
    EXPECT_GT(diff(open, panel, kAbove), 10.0);  // the screen is there
    EXPECT_LT(diff(open, panel, kBanner), 1.0);  // and the banner and its buttons as they were
    EXPECT_LT(diff(open, panel, kEndPanel), 1.0);
    EXPECT_LT(diff(closed, panel, kAbove), 1.0);  // Escape closed it
    EXPECT_GT(diff(s.picture("new_game"), panel, kEndPanel), 10.0);
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, LeaderboardAfterAWin, ::testing::Values("singlePlayer", "singleInfinity"));

// On an X screen of the test's own, while the leaderboard screen is open, a
// real click on New game starts a new game, and the screen goes with the
// game it was opened over: the new game has none, not even once the second
// request of the old game (after the score's load) would have come.
TEST(LeaderboardAfterAWin, NewGameTakesARealClickWhileTheScreenIsOpenAndClosesIt) {
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";
    ShotScript s("orb_leaderboard_click");
    s.line("wait 1.2");
    takeTheBlackKing(s);
    s.line("wait 7.5");
    s.shot("open");
    s.line("layout");
    s.line("get gameIsOver");
    s.line("until gameIsOver false 120");
    s.line("wait 0.5");
    s.shot("new_game");
    s.line("wait 7");
    s.shot("later");
    s.line("layout");
    Process game({"--mode", "singlePlayer", "--script", s.write(), "--size", "800x600"},
                 {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    const std::string window = x.gameWindow(game, 60);
    ASSERT_FALSE(window.empty()) << game.report();
    ASSERT_TRUE(game.waitFor("gameIsOver true\n", 180)) << game.output;
    // New game's middle, where the end of the game puts it.
    const glm::vec4 newGame = endStack(Metrics({800.0f, 600.0f})).newGame;
    const Outcome click = x.xdotool("mousemove --window " + window + " " +
                                    std::to_string(static_cast<int>(newGame.x + 0.5f * newGame.z)) + " " +
                                    std::to_string(static_cast<int>(newGame.y + 0.5f * newGame.w)) + " sleep 0.5 click 1");
    ASSERT_EQ(click.status, 0) << click.output;
    ASSERT_EQ(game.finish(180), 0) << game.output;
    const Picture open = s.picture("open"), fresh = s.picture("new_game"), later = s.picture("later");
    ASSERT_TRUE(open.loaded() && fresh.loaded() && later.loaded());
    // The screen was open at the click, and the new game has it no more, then or later.
    EXPECT_GT(diff(fresh, open, kScreen), 10.0);
    EXPECT_LT(diff(later, fresh, kScreen), 3.0);
    EXPECT_GT(diff(fresh, open, kBanner), 10.0);  // no banner in the new game
    // Drawn in the first layout, not in the second.
    const size_t first = game.output.find("layout end\n");
    ASSERT_NE(first, std::string::npos) << game.output;
    EXPECT_NE(game.output.rfind("ui leaderboardScreen ", first), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("layout end\n", first + 1), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("ui leaderboardScreen ", first), std::string::npos) << game.output;
}

// Leaderboards, then Pieces, then Rules: each page alone, its entry alone marked.
TEST(MenuPagesInTheWindow, OnePageShownAndOneTabMarked) {
    ShotScript s("orb_one_page");
    s.line("press startButton");
    s.line("press menuButton");
    s.line("press menuLeaders");
    s.shot("leaderboards");
    for (const char* entry : {"menuPieces", "menuRules"}) {
        s.line(std::string("press ") + entry);
        s.shot(entry);
        for (const char* page : {"Leaderboard", "Pieces", "Rules"}) s.line(std::string("object ") + page);
    }
    const Outcome run = runGame("--script '" + s.write() + "' --size 800x600");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"Leaderboard inactive", "Pieces active", "Rules inactive", "Leaderboard inactive",
                             "Pieces inactive", "Rules active"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // The menu's entries down its left side: Rules, Pieces, Notes,
    // Credits, Leaderboards. An open one is blue.
    const glm::vec2 window{800.0f, 600.0f};
    const MenuPanelPlaces places = menuPanelPlaces(Metrics(window));
    auto marked = [&](const Picture& p, int entry) {
        const glm::vec4 r = inside(places.entries[static_cast<size_t>(entry)], window);
        const glm::vec3 c = p.mean(r.x, r.y, r.z, r.w);
        return c.z > c.x + 40.0f;
    };
    const std::pair<const char*, int> shots[] = {{"leaderboards", 4}, {"menuPieces", 1}, {"menuRules", 0}};
    for (const auto& [shot, open] : shots) {
        const Picture p = s.picture(shot);
        ASSERT_TRUE(p.loaded()) << shot;
        for (int entry = 0; entry < 5; ++entry) EXPECT_EQ(marked(p, entry), entry == open) << shot << " " << entry;
    }
}

class TapBesideTheFoot : public ::testing::TestWithParam<const Profile*> {};

// In the window, a tap on the cell round the knight's foot (found by a ray
// cast of the same view in this process) selects the knight and lights the
// cells a tap on the knight lights.
TEST_P(TapBesideTheFoot, SelectsThePieceAndLightsItsCells) {
    const Profile& profile = *GetParam();
    const glm::ivec2 size{1126, 704};
    SceneBoard b(profile);
    b.game().engine().setScreenSize(size);
    for (const PieceId& id : b.c().position.registry().declared())
        if (b.c().scene.findObject(pivotName(profile, id))) parkPivot(b.c().scene, id);
    const std::vector<std::tuple<const char*, int, int>> pieces = {
        {"whiteknight1", 6, 13}, {"whiteking", 9, 3}, {"blackking", 3, 20}};
    for (const auto& [key, r, col] : pieces) {
        b.put(key, r, col);
        b.c().scene.findObject(pivotName(profile, b.id(key)))->localPosition = glm::vec3(0.0f);
        placePivot(b.c().scene, b.c().position, b.id(key), r, col);
    }
    const std::vector<glm::vec2> foot = aroundTheFoot(b.game().engine(), b.object("whiteknight1"), 6, 13);
    ASSERT_FALSE(foot.empty());
    const glm::vec2 at = foot[foot.size() / 2];

    ShotScript s("orb_tap_foot_" + std::string(profile.name));
    s.line("wait 1.2");
    s.line("clear");
    for (const auto& [key, r, col] : pieces)
        s.line("place " + std::string(key) + " " + std::to_string(r) + " " + std::to_string(col));
    s.line("tapxy " + std::to_string(at.x) + " " + std::to_string(at.y));
    s.line("get selected");
    s.line("lit");
    s.shot("tap_on_the_cell");
    s.line("tap white_knight1");
    s.line("get selected");
    s.line("lit");
    s.shot("tap_on_the_knight");
    const Outcome run = runGame("--mode " + std::string(profile.name) + " --script '" + s.write() + "' --size " +
                                std::to_string(size.x) + "x" + std::to_string(size.y));
    ASSERT_EQ(run.status, 0) << run.output;
    // The script's own lines (the log's start with "["): what each tap
    // selected and lit, from its "selected" line to the next.
    std::vector<std::vector<std::string>> taps;
    std::istringstream lines(run.output);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("selected ", 0) == 0) taps.emplace_back();
        if (!taps.empty() && !l.empty() && l[0] != '[') taps.back().push_back(l);
    }
    ASSERT_EQ(taps.size(), 2u) << run.output;
    EXPECT_EQ(taps[0].front(), "selected white_knight1") << run.output;
    EXPECT_GT(taps[0].size(), 3u) << run.output;  // "lit" and its cells
    EXPECT_EQ(taps[0], taps[1]);
    EXPECT_TRUE(s.picture("tap_on_the_cell").loaded());
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, TapBesideTheFoot,
                         ::testing::Values(&profiles::aloneClassic, &profiles::singleInfinity),
                         [](const auto& info) { return std::string(info.param->name); });

class PassAndPlayEnd : public ::testing::TestWithParam<const char*> {};

// White takes black's king: "WHITE WINS", and no label names black (whose
// turn the move passed to) nor anyone else.
TEST_P(PassAndPlayEnd, NoLabelNamesTheLoser) {
    const std::string mode = GetParam();
    ShotScript s("orb_pass_and_play_end_" + mode);
    s.line("wait 1.2");
    s.line("label youWhite");
    takeTheBlackKing(s);
    s.line("wait 1.2");
    s.line("label WIN");
    s.line("label youWhite");
    s.line("label youBlack");
    s.shot("end");
    const Outcome run = runGame("--mode " + mode + " --script '" + s.write() + "' --size 1126x704");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"youWhite active \"You: White\"", "WIN active \"WHITE WINS\"",
                             "youWhite inactive \"You: White\"", "youBlack inactive \"You: Black\""})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // The label's place, top right, holds no text: the dark backdrop alone.
    const Picture end = s.picture("end");
    ASSERT_TRUE(end.loaded());
    EXPECT_EQ(end.share(0.74f, 0.02f, 0.92f, 0.07f, [](glm::vec3 c) { return c.x + c.y + c.z > 450.0f; }), 0.0);
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, PassAndPlayEnd, ::testing::Values("aloneClassic", "aloneInfinity"));

// Part of the ball: a lit tile, white, red, blue or green, far from the dark backdrop.
bool ballColoured(glm::vec3 c) { return std::max({c.x, c.y, c.z}) > 90.0f; }

class WholeBall : public ::testing::TestWithParam<glm::ivec2> {};

// The game with its view pads, then without them (the View switch): nothing
// of the ball in a band along the window's edges, and from 800x600 up no
// pixel the pads draw lies over the ball.
TEST_P(WholeBall, InsideTheWindowAndClearOfThePads) {
    const glm::ivec2 size = GetParam();
    const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
    ShotScript s("orb_whole_ball_" + name);
    s.line("wait 1.2");
    s.shot("with_pads");
    s.line("press menuButton");
    // The switch starts off while the buttons start shown: its first press shows them.
    s.line("press menuViewButtons");
    s.line("press menuViewButtons");
    s.line("press menuClose");
    s.line("object ViewButtons");
    s.shot("bare");
    const Outcome run = runGame("--mode singlePlayer --script '" + s.write() + "' --size " + name);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ViewButtons inactive"), std::string::npos) << run.output;
    const Picture pads = s.picture("with_pads"), bare = s.picture("bare");
    ASSERT_TRUE(pads.loaded() && bare.loaded());
    ASSERT_EQ(bare.width, size.x);
    ASSERT_EQ(bare.height, size.y);
    const float band = 0.03f * static_cast<float>(std::min(size.x, size.y));
    const float bx = band / static_cast<float>(size.x), by = band / static_cast<float>(size.y);
    EXPECT_EQ(bare.share(0.0f, 0.0f, bx, 1.0f, ballColoured), 0.0) << "left";
    EXPECT_EQ(bare.share(1.0f - bx, 0.2f, 1.0f, 1.0f, ballColoured), 0.0) << "right";  // below the ? button
    EXPECT_EQ(bare.share(0.0f, 1.0f - by, 1.0f, 1.0f, ballColoured), 0.0) << "bottom";
    EXPECT_EQ(bare.share(0.2f, 0.0f, 0.7f, by, ballColoured), 0.0) << "top";  // between the signs
    if (size.x < 800) return;
    int drawn = 0, overBall = 0;
    for (int y = 0; y < size.y; ++y)
        for (int xx = 0; xx < size.x; ++xx) {
            if (glm::length(pads.at(xx, y) - bare.at(xx, y)) < 30.0f) continue;
            ++drawn;
            if (ballColoured(bare.at(xx, y))) ++overBall;
        }
    EXPECT_GT(drawn, 1000);  // the pads were there
    EXPECT_EQ(overBall, 0);
}

INSTANTIATE_TEST_SUITE_P(FourWindows, WholeBall,
                         ::testing::Values(glm::ivec2{400, 800}, glm::ivec2{800, 600}, glm::ivec2{1126, 704},
                                           glm::ivec2{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace orb::test
