// The game's window on an X screen of the test's own, as on a player's
// desktop: the window it opens fits the screen, and xdotool presses the
// on-screen buttons and clicks the pieces as a player's mouse does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/profile.h"
#include "engine/gl/window.h"
#include "shell/view_controls.h"
#include "support/drawn.h"
#include "support/game.h"
#include "support/picture.h"
#include "support/process.h"
#include "support/rim.h"
#include "support/run.h"
#include "support/scratch.h"
#include "support/x_display.h"

namespace orb::test {
namespace {

// The environment of a game run on the screen.
std::vector<std::string> onScreen(const XDisplay& x) {
    return {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
}

// The window's place and size on the screen, from xdotool's shell lines.
struct Geometry {
    int x = -1, y = -1, width = 0, height = 0;
};
Geometry geometryOf(const XDisplay& x, const std::string& window) {
    Geometry g;
    std::istringstream lines(x.xdotool("getwindowgeometry --shell " + window).output);
    for (std::string l; std::getline(lines, l);) {
        const size_t eq = l.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = l.substr(0, eq);
        const int value = std::atoi(l.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

// On a 1366x768 screen the window the game opens by itself lies wholly on
// it, with room for a frame, in the shape of 1280x800; a size asked for is
// the size given. What the game draws fills the window.
TEST(WindowOnTheDesktop, TheWindowFitsTheScreenOrTakesTheSizeAskedFor) {
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";
    struct Run {
        const char* mode;
        std::vector<std::string> size;  // the options asking for one
    };
    for (const Run& r : {Run{"infinityOnline", {}}, Run{"singlePlayer", {"--size", "800x600"}}}) {
        SCOPED_TRACE(r.mode);
        ShotScript s(std::string("orb_desktop_") + r.mode);
        s.line("wait 1.2");
        s.shot("window");
        // The window stays open until the test has measured it.
        std::vector<std::string> args{"--mode", r.mode, "--script", "/dev/stdin"};
        args.insert(args.end(), r.size.begin(), r.size.end());
        Process game(args, onScreen(x), Process::Input::Piped);
        game.say(s.text());
        const std::string window = x.gameWindow(game, 60);
        ASSERT_FALSE(window.empty()) << game.report();
        const Geometry g = geometryOf(x, window);
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 24) << "no room for a title bar above it";
        EXPECT_LE(g.x + g.width, 1366);
        EXPECT_LE(g.y + g.height, 768);
        if (r.size.empty()) {
            EXPECT_NEAR(static_cast<double>(g.width) / g.height, 1.6, 0.01);
        } else {
            EXPECT_EQ(g.width, 800);
            EXPECT_EQ(g.height, 600);
        }
        ASSERT_EQ(game.finish(120), 0) << game.output;
        const Picture shot = s.picture("window");
        EXPECT_EQ(shot.width, g.width);
        EXPECT_EQ(shot.height, g.height);
    }
}

// With no window manager to keep the window's least size, a window made
// smaller asks for it again, and every screen is laid out at it at the
// least: the main menu after the window was made 300x300 and 399x479
// stands as at 400x480.
TEST(WindowOnTheDesktop, AWindowMadeSmallerThanTheLeastSizeIsLaidOutAtIt) {
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";
    // The main menu as the game lays it out at the least size.
    ShotScript least("orb_least_size");
    least.line("press startButton");
    least.line("wait 1.2");
    least.line("layout");
    const Outcome reference = runGame("--script '" + least.write() + "' --size 400x480");
    ASSERT_EQ(reference.status, 0) << reference.output;
    const Drawing expected = parseLayout(reference.output);
    ASSERT_FALSE(expected.elements.empty()) << reference.output;

    Process game({"--script", "/dev/stdin", "--size", "640x600"}, onScreen(x), Process::Input::Piped);
    game.say("press startButton\nwait 1.2\n");
    const std::string window = x.gameWindow(game, 60);
    ASSERT_FALSE(window.empty()) << game.output;
    for (const char* smaller : {"300 300", "399 479"}) {
        SCOPED_TRACE(smaller);
        ASSERT_EQ(x.xdotool(std::string("windowsize ") + window + " " + smaller).status, 0);
        const size_t from = game.output.size();
        game.say("wait 0.5\nlayout\n");
        ASSERT_TRUE(game.waitFor("layout end\n", 120, from)) << game.output;
        const Drawing d = parseLayout(game.output, from);
        ASSERT_EQ(d.elements.size(), expected.elements.size()) << game.output.substr(from);
        for (size_t i = 0; i < d.elements.size(); ++i) {
            EXPECT_EQ(d.elements[i].name, expected.elements[i].name);
            EXPECT_EQ(drawn_detail::box(d.elements[i].rect), drawn_detail::box(expected.elements[i].rect))
                << d.elements[i].name;
        }
        const Geometry g = geometryOf(x, window);
        EXPECT_EQ(g.width, kSmallestWindow.x);
        EXPECT_EQ(g.height, kSmallestWindow.y);
    }
    ASSERT_EQ(game.finish(120), 0) << game.output;
}

// SDL's start forks, with no desktop bus, a child to launch one: the game
// then runs no thread but its main one, with a game asked for and without,
// however long the score file takes to read. (A child forked while another
// thread holds a lock, the allocator's say, waits for it for ever before it
// can start its program, and SDL's start waits for the child.)
TEST(WindowOnTheDesktop, TheGameRunsNoOtherThreadWhenItForksAtItsStart) {
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";
    Scratch home("orb_fork_threads");
    std::filesystem::create_directories(home.dir() / "orbchess");
    {
        // Near the longest file read whole: a read that is still going when SDL starts.
        std::ofstream scores(home.dir() / "orbchess" / "scores");
        scores << "orbchess scores 1\n";
        for (int board = 0; board < 55000; ++board) scores << "board." << board << " " << board << "\n";
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frames", "20"}, std::vector<std::string>{"--mode", "aloneClassic", "--frames", "20"}}) {
        SCOPED_TRACE(args.size() > 2 ? "with --mode" : "without --mode");
        std::vector<std::string> env = onScreen(x);
        env.back() = "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0";  // the teller comes before the sanitizers
        env.push_back(std::string("LD_PRELOAD=") + ORB_FORK_THREADS);
        env.push_back("XDG_DATA_HOME=" + home.dir().string());
        env.push_back("DBUS_SESSION_BUS_ADDRESS=");
        Process game(args, env);
        ASSERT_EQ(game.finish(120), 0) << game.report();
        std::istringstream lines(game.output);
        int forks = 0;
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("fork_threads: ", 0) == 0) {
                ++forks;
                EXPECT_EQ(l, "fork_threads: 1");
            }
        EXPECT_GT(forks, 0) << "no fork seen: " << game.output;
    }
}

// Window points at 640x480 of what the test presses and clicks: two view
// buttons where the game lays them out, and two white pieces as the start
// shows them (a camera step or a roll of a few degrees leaves them under the
// same points).
const glm::ivec2 kWindow{640, 480};
std::string point(glm::vec2 at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}
std::string padButton(bool camera, int col, int row) {
    const glm::vec2 size(kWindow);
    const PadPlace p = padPlace(size);
    const glm::vec4& pad = camera ? p.camera : p.ball;
    return point((glm::vec2(pad.x, pad.y) + glm::vec2(col, row) * (p.button + p.gap) + 0.5f * p.button) * size);
}
const std::string kZoomIn = padButton(true, 0, 0);      // "+", the camera pad's first button
const std::string kSpinRight = padButton(false, 2, 0);  // the turning pad's roll to the right
// Where a piece shows at the start of a game in a window of that size, as the game frames the ball.
std::string piecePoint(const Profile& game, const std::string& piece) {
    Game g(game);
    g.engine().setScreenSize(kWindow);
    g.frames(2);
    return point(screenPoint(g.engine(), g.object(piece).worldPosition()));
}

struct RuleSet {
    const Profile* game;
    const char* name;
    const char* below, *above;  // a piece just below the ball's middle, and one above it
};

void PrintTo(const RuleSet& r, std::ostream* out) { *out << r.game->name; }

class RealPointer : public ::testing::TestWithParam<RuleSet> {};

// After a press of a camera button, and after one of a turning button, a
// single click on a piece selects it.
TEST_P(RealPointer, OneClickSelectsAPieceRightAfterAViewButton) {
    const RuleSet& r = GetParam();
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";

    ShotScript s(std::string("orb_pointer_") + r.name);
    s.line("wait 1.2");
    s.line("get teamset");
    s.line(std::string("until selected ") + r.below + " 60");
    s.line("get selected");
    s.line("object regcam");
    s.line(std::string("until selected ") + r.above + " 60");
    s.line("get selected");
    s.line("object ball");
    s.shot("selected");
    Process game({"--mode", std::string(r.game->name), "--script", s.write(), "--size",
                  std::to_string(kWindow.x) + "x" + std::to_string(kWindow.y)},
                 onScreen(x));
    const std::string window = x.gameWindow(game, 60);
    ASSERT_FALSE(window.empty()) << game.report();
    ASSERT_TRUE(game.waitFor("teamset 1\n", 120)) << game.output;

    // A press and release on a button, a pause as a hand makes (long enough
    // for a slow frame to have shown the press), then one click on the piece.
    auto pressThenClick = [&](const std::string& button, const char* piece) {
        const Outcome done = x.xdotool("mousemove --window " + window + " " + button + " mousedown 1 mouseup 1 sleep 1" +
                                       " mousemove --window " + window + " " + piece + " sleep 0.5 click 1");
        ASSERT_EQ(done.status, 0) << done.output;
    };
    const std::string below = piecePoint(*r.game, r.below), above = piecePoint(*r.game, r.above);
    pressThenClick(kZoomIn, below.c_str());
    ASSERT_TRUE(game.waitFor("selected ", 120)) << game.output;
    EXPECT_NE(game.output.find(std::string("selected ") + r.below + "\n"), std::string::npos) << game.output;
    pressThenClick(kSpinRight, above.c_str());
    ASSERT_EQ(game.finish(180), 0) << game.output;
    EXPECT_NE(game.output.find(std::string("selected ") + r.above + "\n"), std::string::npos) << game.output;
    // The buttons did their part: the camera came nearer, the ball rolled.
    EXPECT_EQ(game.output.find("regcam active none 0 0 0 0 euler 0 0 0 pos 0 0 3\n"), std::string::npos)
        << game.output;
    EXPECT_EQ(game.output.find("ball active none 0 0 0 0 euler 0 0 0 "), std::string::npos) << game.output;
    EXPECT_TRUE(s.picture("selected").loaded());
}

// A tap on a turning button whose press and release reach the game within
// one frame turns the ball one step. The game runs no frame while it waits
// for its next script line: the pointer moves, presses and lets go then, and
// the next frame gets it all.
TEST(RealPointerTap, APressAndReleaseInOneFrameTurnTheBallOneStep) {
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";
    Process game({"--mode", "aloneClassic", "--script", "/dev/stdin", "--size",
                  std::to_string(kWindow.x) + "x" + std::to_string(kWindow.y)},
                 onScreen(x), Process::Input::Piped);
    game.send("wait 1.2");
    const std::string window = x.gameWindow(game, 60);
    ASSERT_FALSE(window.empty()) << game.report();
    // Waits for the game's answer, after which it waits for the next line.
    auto ball = [&](const std::string& frames) {
        const size_t from = game.output.size();
        game.send(frames + "\nobject ball");
        EXPECT_TRUE(game.waitFor(" pos 0 0 0\n", 120, from)) << game.report();  // the ball stays at the centre
    };
    ball("frames 2");
    const Outcome tap =
        x.xdotool("mousemove --window " + window + " " + kSpinRight + " mousedown 1 mouseup 1 getmouselocation");
    ASSERT_EQ(tap.status, 0) << tap.output;
    ball("frames 1");
    ball("frames 3");
    ASSERT_EQ(game.finish(120), 0) << game.report();
    EXPECT_NE(game.output.find("ball active none 0 0 0 0 euler 0 0 -5 pos 0 0 0\n"), std::string::npos) << game.output;
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, RealPointer,
                         ::testing::Values(RuleSet{&profiles::aloneClassic, "classic", "white_queen0", "white_king"},
                                           RuleSet{&profiles::aloneInfinity, "infinity", "white_queen0", "white_king"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orb::test
