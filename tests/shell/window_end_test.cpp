// The end of a game and what stands over it, in the real window at the
// least size, in a phone's shape and at the default size, from the layout
// the window records: the end panel and its banner, the panels and the
// leaderboard screen each over those opened before it, Escape closing the one opened last, and a real
// click going to the one on top; the leaderboard screen in the middle of
// the window's width and, with each reason a win waits to be stored, clear
// of the banner's text and of the end panel, its text inside it; and
// online, the ball in the middle of the window, as in a game on one device.
// Each step saves a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/gl/window.h"
#include "support/drawn.h"
#include "support/picture.h"
#include "support/ports.h"
#include "support/process.h"
#include "support/run.h"
#include "support/score_lock.h"
#include "support/scratch.h"
#include "support/small_disk.h"
#include "support/x_display.h"

namespace orb::test {
namespace {

namespace fs = std::filesystem;

std::string sizeName(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }

const glm::ivec2 kEndSizes[] = {kSmallestWindow, {400, 800}, {1280, 800}};

// The element of that name in the drawing, and where it stands in the
// drawing order; the test fails where it is not drawn.
struct Found {
    const gl::DrawnElement* element = nullptr;
    size_t at = 0;
};
Found find(const Drawing& d, const std::string& name) {
    for (size_t i = 0; i < d.elements.size(); ++i)
        if (d.elements[i].name == name) return {&d.elements[i], i};
    ADD_FAILURE() << name << " is not drawn";
    return {};
}

// The panel lies over the banner and the end panel with its buttons: drawn
// after them, in a later layer.
void expectOverTheEnd(const Drawing& d, const std::string& panel) {
    const Found help = find(d, panel);
    if (!help.element) return;
    for (const char* end : {"WIN", "GameOver", "gameOverNew", "gameOverMain"}) {
        const Found e = find(d, end);
        if (!e.element) continue;
        EXPECT_LT(e.at, help.at) << end;
        EXPECT_LT(e.element->layer, help.element->layer) << end;
    }
}

// The elements of `over` lie over the `under` element: drawn after it, in
// later layers.
void expectOver(const Drawing& d, const std::vector<std::string>& over, const std::string& under) {
    const Found low = find(d, under);
    if (!low.element) return;
    for (const std::string& name : over) {
        const Found high = find(d, name);
        if (!high.element) continue;
        EXPECT_LT(low.at, high.at) << name << " over " << under;
        EXPECT_LT(low.element->layer, high.element->layer) << name << " over " << under;
    }
}

class EndAndPanels : public ::testing::TestWithParam<glm::ivec2> {};

// The help opened once the end panel is there stands over the end, and so
// do the menu panel and its exit question opened over the end; the end
// arriving while the help is open stands over the help.
TEST_P(EndAndPanels, EachStandsOverThoseOpenedBeforeIt) {
    const glm::ivec2 size = GetParam();
    ShotScript s("orb_end_under_help_" + sizeName(size));
    s.line("wait 1.5");
    takeTheBlackKing(s);
    s.line("wait 2.5");  // the banner, then the end panel a second later
    s.line("press infoButton");
    s.line("layout");
    s.shot("help_after_end");
    s.line("key escape");
    s.line("press menuButton");
    s.line("layout");
    s.shot("menu_after_end");
    s.line("press menuExit");
    s.line("layout");
    s.shot("question_after_end");
    s.line("press sureNo");
    s.line("press menuClose");
    s.line("press gameOverNew");  // a new game, to have the end arrive under the help
    s.line("wait 1.5");
    s.line("press infoButton");
    takeTheBlackKing(s);
    s.line("wait 2.5");
    s.line("layout");
    s.shot("end_over_help");
    const Outcome run = runGame("--mode singleInfinity --script '" + s.write() + "' --size " + sizeName(size));
    ASSERT_EQ(run.status, 0) << run.output;
    const char* const over[] = {"infoScreen", "Menushit", "Sure"};
    size_t from = 0;
    for (const char* panel : over) {
        SCOPED_TRACE(std::string(panel) + (from == 0 ? "" : " in a later layout"));
        expectOverTheEnd(parseLayout(run.output, from), panel);
        from = run.output.find("layout end\n", from) + 1;
    }
    SCOPED_TRACE("the end arriving while the help is open");
    expectOver(parseLayout(run.output, from), {"WIN", "GameOver", "gameOverNew", "gameOverMain"}, "infoScreen");
    for (const std::string& shot : s.shots()) EXPECT_TRUE(s.picture(shot).loaded()) << shot;
}

INSTANTIATE_TEST_SUITE_P(ThreeWindows, EndAndPanels, ::testing::ValuesIn(kEndSizes),
                         [](const auto& info) { return sizeName(info.param); });


const std::vector<std::string> kHelp = {"infoScreen", "infoText", "infoClose"};
const std::vector<std::string> kMenuPanel = {"Menushit", "menuHighlight", "menuViewButtons", "menuExit", "menuClose"};
const std::vector<std::string> kQuestion = {"Sure", "sureText", "sureYes", "sureNo"};

bool drawn(const Drawing& d, const std::string& name) { return drawnElement(d, name) != nullptr; }

// A step after a win: its script line, then the layout and a screenshot of that name.
struct Step {
    const char* line;
    const char* shot;
};

// A game against the computer won in a window of that size, then `wait`
// seconds, then the steps; the layout of each step, and every screenshot
// taken. The test fails where the game does.
std::vector<Drawing> stepsAfterAWin(ShotScript& s, glm::ivec2 size, const std::string& wait,
                                    const std::vector<Step>& steps) {
    s.line("wait 1.5");
    takeTheBlackKing(s);
    s.line("wait " + wait);
    for (const Step& step : steps) {
        if (*step.line) s.line(step.line);
        s.line("layout");
        s.shot(step.shot);
    }
    const Outcome run = runGame("--mode singleInfinity --script '" + s.write() + "' --size " + sizeName(size));
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<Drawing> d = parseLayouts(run.output);
    EXPECT_EQ(d.size(), steps.size()) << run.output;
    for (const std::string& shot : s.shots()) EXPECT_TRUE(s.picture(shot).loaded()) << shot;
    return d;
}

class PanelsOverTheScreen : public ::testing::TestWithParam<glm::ivec2> {};

// Once the leaderboard screen has opened after a win, the help, the menu
// panel and its exit question, each opened after it, stand over it; one
// Escape closes the question and leaves the menu panel and the screen, the
// next the panel, the last the screen. The screen stands in the middle of
// the window's width throughout.
TEST_P(PanelsOverTheScreen, EachPanelOpenedAfterTheScreenStandsOverItAndClosesFirst) {
    const glm::ivec2 size = GetParam();
    ShotScript s("orb_panels_over_screen_" + sizeName(size));
    const std::vector<Step> steps = {
        {"", "screen"},
        {"press infoButton", "help_over_screen"},
        {"key escape", "help_closed"},
        {"press menuButton", "menu_over_screen"},
        {"press menuExit", "question_over_screen"},
        {"key escape", "question_closed"},
        {"key escape", "menu_closed"},
        {"key escape", "screen_closed"},
    };
    // The leaderboard screen opens 6 s after the win.
    const std::vector<Drawing> d = stepsAfterAWin(s, size, "7.5", steps);
    ASSERT_EQ(d.size(), steps.size());
    const std::string screen = "leaderboardScreen";
    for (size_t i = 0; i + 1 < d.size(); ++i) {
        SCOPED_TRACE(steps[i].shot);
        ASSERT_TRUE(drawn(d[i], screen));
        const glm::vec4& r = drawnElement(d[i], screen)->rect;
        EXPECT_NEAR(r.x + 0.5f * r.z, 0.5f * static_cast<float>(size.x), 2.0f);
    }
    expectOver(d[1], kHelp, screen);
    EXPECT_FALSE(drawn(d[2], "infoScreen"));
    expectOver(d[3], kMenuPanel, screen);
    expectOver(d[4], kQuestion, screen);
    expectOver(d[4], kQuestion, "Menushit");
    // One Escape: the question goes, the menu panel stays over the screen.
    EXPECT_FALSE(drawn(d[5], "Sure"));
    expectOver(d[5], kMenuPanel, screen);
    EXPECT_FALSE(drawn(d[6], "Menushit"));
    EXPECT_FALSE(drawn(d[7], screen));
    EXPECT_TRUE(drawn(d[7], "GameOver"));
}

INSTANTIATE_TEST_SUITE_P(ThreeWindows, PanelsOverTheScreen,
                         ::testing::Values(kSmallestWindow, glm::ivec2{800, 600}, glm::ivec2{1280, 800}),
                         [](const auto& info) { return sizeName(info.param); });

// The middle of a rect, in whole pixels, as xdotool takes it.
std::string middleOf(const glm::vec4& r) {
    return std::to_string(static_cast<int>(r.x + 0.5f * r.z)) + " " + std::to_string(static_cast<int>(r.y + 0.5f * r.w));
}

// On an X screen of the test's own, with the help opened over the
// leaderboard screen: a real click where the screen's Close lies under the
// help goes to the help and leaves the screen open; a real click on the
// help's Close then closes the help.
TEST(HelpOverTheScreen, TakesARealClickOverTheScreensClose) {
    XDisplay x(1366, 768);
    ASSERT_FALSE(x.name().empty()) << "no X server: install xvfb (scripts/setup.sh does)";
    ShotScript s("orb_help_over_screen_click");
    s.line("wait 1.5");
    takeTheBlackKing(s);
    s.line("wait 7.5");  // the leaderboard screen opens 6 s after the win
    s.line("press infoButton");
    s.line("layout");
    s.line("until velmar 0 120");  // the help closed by the second click
    s.line("layout");
    s.shot("help_closed");
    Process game({"--mode", "singlePlayer", "--script", s.write(), "--size", "800x600"},
                 {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    const std::string window = x.gameWindow(game, 60);
    ASSERT_FALSE(window.empty()) << game.report();
    ASSERT_TRUE(game.waitFor("layout end\n", 180)) << game.output;
    const Drawing before = parseLayout(game.output);
    const gl::DrawnElement *close = drawnElement(before, "leaderboardClose"), *help = drawnElement(before, "infoScreen"),
                           *helpClose = drawnElement(before, "infoClose");
    ASSERT_TRUE(close && help && helpClose) << game.output;
    ASSERT_TRUE(drawn_detail::contains(help->rect, close->rect)) << "the screen's Close lies under the help";
    const Outcome clicks = x.xdotool("mousemove --window " + window + " " + middleOf(close->rect) +
                                     " sleep 0.5 click 1 sleep 0.5 mousemove --window " + window + " " +
                                     middleOf(helpClose->rect) + " sleep 0.5 click 1");
    ASSERT_EQ(clicks.status, 0) << clicks.output;
    ASSERT_EQ(game.finish(180), 0) << game.output;
    const std::vector<Drawing> d = parseLayouts(game.output);
    ASSERT_EQ(d.size(), 2u) << game.output;
    EXPECT_EQ(drawnElement(d[1], "infoScreen"), nullptr);
    EXPECT_NE(drawnElement(d[1], "leaderboardScreen"), nullptr) << "the click over the screen's Close closed it";
    EXPECT_TRUE(s.picture("help_closed").loaded());
}

class ScreenOverTheHelp : public ::testing::TestWithParam<glm::ivec2> {};

// A leaderboard screen that opens by itself while the help is open stands
// over the help, opened before it; Escape closes the screen, then the help.
TEST_P(ScreenOverTheHelp, TheScreenOpeningOverTheHelpStandsAboveIt) {
    const glm::ivec2 size = GetParam();
    ShotScript s("orb_screen_over_help_" + sizeName(size));
    // The screen opens 6 s after the win.
    const std::vector<Drawing> d = stepsAfterAWin(
        s, size, "2.5", {{"press infoButton", "help"}, {"wait 5", "screen_over_help"}, {"key escape", "screen_closed"}});
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FALSE(drawn(d[0], "leaderboardScreen")) << "the help opens before the screen";
    EXPECT_TRUE(drawn(d[0], "infoScreen"));
    for (const std::string& help : kHelp) expectOver(d[1], {"leaderboardScreen", "leaderboardClose"}, help);
    EXPECT_FALSE(drawn(d[2], "leaderboardScreen"));
    EXPECT_TRUE(drawn(d[2], "infoScreen"));
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, ScreenOverTheHelp, ::testing::Values(kSmallestWindow, glm::ivec2{1280, 800}),
                         [](const auto& info) { return sizeName(info.param); });

// Why a win waits to be stored: another game holds the score file, the
// folder cannot be written, or the disk is full.
enum class Holdup { Held, Unwritable, Full };

class WaitingWin : public ::testing::TestWithParam<Holdup> {};

// With the win waiting, the leaderboard screen stands clear of the banner's
// text and of the end panel, and the layout records its text as fitting:
// its lines lie inside it.
TEST_P(WaitingWin, TheLeaderboardScreenLeavesTheBannerAndTheEndPanelClear) {
    const Holdup holdup = GetParam();
    Scratch home("orb_waiting_win");
    const fs::path folder = home.dir() / "orbchess";
    // The folder on a small disk of the test's own, made unwritable or full.
    std::optional<SmallDisk> disk;
    if (holdup != Holdup::Held) {
        disk.emplace(home.dir());
        if (!disk->why().empty()) GTEST_SKIP() << "no disk of the test's own: " << disk->why();
    }
    fs::create_directories(folder);
    std::optional<LockHolder> other;
    switch (holdup) {
        case Holdup::Held: ASSERT_TRUE(other.emplace(folder / "scores").held()); break;
        case Holdup::Unwritable: ASSERT_TRUE(disk->makeReadOnly()); break;
        case Holdup::Full: ASSERT_TRUE(disk->fill()); break;
    }
    for (const glm::ivec2 size : kEndSizes) {
        SCOPED_TRACE(sizeName(size));
        ShotScript s("orb_waiting_win_" + sizeName(size));
        s.line("wait 1.5");
        takeTheBlackKing(s);
        s.line("wait 7.5");  // the leaderboard screen opens 6 s after the win
        s.line("layout");
        s.shot("leaderboard");
        Process game({"--mode", "singleInfinity", "--script", s.write(), "--size", sizeName(size)},
                     {"XDG_DATA_HOME=" + home.dir().string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                      "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(game.finish(180), 0) << game.output;
        const Drawing d = parseLayout(game.output);
        const gl::DrawnElement *screen = drawnElement(d, "leaderboardScreen"), *banner = drawnElement(d, "WIN"),
                               *panel = drawnElement(d, "GameOver");
        ASSERT_TRUE(screen && banner && panel) << game.output;
        EXPECT_TRUE(screen->textFits) << drawn_detail::box(screen->textBox) << " in " << drawn_detail::box(screen->rect);
        EXPECT_TRUE(drawn_detail::contains(screen->rect, screen->textBox));
        EXPECT_FALSE(drawn_detail::intersect(screen->rect, banner->textBox))
            << drawn_detail::box(screen->rect) << " over the banner's text " << drawn_detail::box(banner->textBox);
        EXPECT_FALSE(drawn_detail::intersect(screen->rect, panel->rect))
            << drawn_detail::box(screen->rect) << " over the end panel " << drawn_detail::box(panel->rect);
        EXPECT_TRUE(drawn_detail::contains({0.0f, 0.0f, float(size.x), float(size.y)}, screen->rect));
        EXPECT_TRUE(s.picture("leaderboard").loaded());
    }
}

INSTANTIATE_TEST_SUITE_P(EachHoldup, WaitingWin, ::testing::Values(Holdup::Held, Holdup::Unwritable, Holdup::Full),
                         [](const auto& info) {
                             return std::string(info.param == Holdup::Held         ? "held"
                                                : info.param == Holdup::Unwritable ? "unwritable"
                                                                                   : "full");
                         });

class OnlineBall : public ::testing::TestWithParam<glm::ivec2> {};

// A headless host and a joining window: once the game has begun, the
// joiner's ball stands in the middle of its window, clear of the clock box
// above it, as in a game on one device.
TEST_P(OnlineBall, StandsInTheMiddleOfTheWindowClearOfTheClock) {
    const glm::ivec2 size = GetParam();
    const std::string port = freePort();
    ShotScript c("orb_online_ball_" + sizeName(size));
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0"};
    Process host({"--headless", "--seed", "2"}, env, Process::Input::Piped);
    Process joiner({"--script", "/dev/stdin", "--size", sizeName(size)}, env, Process::Input::Piped);
    host.say("scene Lobby Infinity\nhost " + port + "\nuntil teamset 1 60\n");
    host.setQuestion("get teamset", "teamset");
    c.line("press startButton");
    c.line("press startgame2");
    c.line("join 127.0.0.1 " + port);
    c.line("until teamset 1 60");
    c.line("wait 1.2");
    c.line("layout");
    c.shot("online");
    c.line("get whoami");
    joiner.say(c.text());
    ASSERT_TRUE(keepGoingUntil({&host, &joiner}, [&] { return joiner.output.find("whoami ") != std::string::npos; },
                               240))
        << "awaited the joiner's game\njoiner:\n" << joiner.output << "\nhost:\n" << host.output;
    // The host's last question answered while the joiner is still there, so
    // that what the host prints never depends on when the joiner leaves.
    host.stopAsking();
    ASSERT_TRUE(keepGoingUntil({&host}, [&] { return host.answered(); }, 120)) << host.output;
    ASSERT_EQ(joiner.finish(120), 0) << joiner.output;
    const Drawing d = parseLayout(joiner.output);
    ASSERT_TRUE(d.ball) << joiner.output;
    EXPECT_NEAR(d.ball->centre.x, 0.5f * static_cast<float>(size.x), 1.0f);
    EXPECT_NEAR(d.ball->centre.y, 0.5f * static_cast<float>(size.y), 1.0f);
    const gl::DrawnElement* clock = drawnElement(d, "whosturn");
    ASSERT_NE(clock, nullptr);
    const glm::vec4& r = clock->rect;
    const glm::vec2 nearest = glm::clamp(d.ball->centre, glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y + r.w));
    EXPECT_GT(glm::length(nearest - d.ball->centre), d.ball->radius) << "the clock box over the ball";
    std::string faults;
    for (const std::string& f : layoutFaults(d, glm::vec2(size))) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_TRUE(c.picture("online").loaded());
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, OnlineBall, ::testing::Values(glm::ivec2{1280, 800}, glm::ivec2{1366, 768}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
}  // namespace orb::test
