// The game as a player meets it, in the real window, in both rule sets: a
// game started from the menu with its view buttons at once, the panel after
// the end, the lobbies without view buttons, the piece pages with their
// models, the marked tabs, and the joiner playing black looking at its own
// army until the host leaves. Each step saves a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/gl/window.h"
#include "shell/menu_layout.h"
#include "support/drawn.h"
#include "support/picture.h"
#include "support/ports.h"
#include "support/process.h"
#include "support/run.h"

namespace orb::test {
namespace {

constexpr const char* kSize = "1280x720";
const glm::vec2 kWindow{1280.0f, 720.0f};

// The bottom-left turning pad and the bottom-right camera pad: buttons are
// lighter than the dark backdrop around the ball.
double padBrightness(const Picture& p) {
    return std::min(p.brightness(0.02f, 0.75f, 0.17f, 0.95f), p.brightness(0.82f, 0.75f, 0.97f, 0.95f));
}

TEST(WindowPlay, FromTheMenuToTheEndAndAgainInBothRuleSets) {
    ShotScript s("orb_play_shots");
    s.line("frames 3");
    s.shot("title");
    s.line("press startButton");
    s.line("wait 0.5");
    s.shot("menu");
    struct Mode {
        const char* button;
        const char* name;
    };
    for (const Mode& m : {Mode{"startgame5", "classic_computer"}, Mode{"startgame6", "infinity_computer"}}) {
        s.line(std::string("press ") + m.button);
        s.shot(std::string(m.name) + "_first_frame");  // within the first second
        s.line("wait 1.2");
        s.line("press infoButton");
        s.shot(std::string(m.name) + "_help");
        s.line("press infoClose");
        takeTheBlackKing(s);
        s.line("wait 1.2");
        s.shot(std::string(m.name) + "_end_banner");
        s.line("wait 1.0");
        s.shot(std::string(m.name) + "_end_panel");
        s.line("press gameOverNew");
        s.line("wait 0.2");
        s.shot(std::string(m.name) + "_new_game");
        s.line("wait 1.2");
        takeTheBlackKing(s);
        s.line("wait 2.2");
        s.line("press gameOverMain");
        s.line("wait 0.2");
        s.shot(std::string(m.name) + "_back");
    }
    for (const Mode& m : {Mode{"startgame1", "lobby_classic"}, Mode{"startgame2", "lobby_infinity"}}) {
        s.line(std::string("press ") + m.button);
        s.line("wait 0.2");
        s.shot(m.name);
        s.line("press menuButton");
        s.line("press menuMain");
    }
    // The menu's pages: the open tab is marked; each piece page shows its model.
    s.line("press menuButton");
    s.line("press menuRules");
    s.shot("tabs_rules");
    s.line("press rulesTabPoles");
    s.shot("tabs_poles");
    s.line("press menuNotes");
    s.line("press notesTabForever");
    s.shot("tabs_notes_infinity");
    s.line("press menuLeaders");
    s.line("press leaderTab1_3");
    s.shot("tabs_leaderboard3");
    s.line("press leaderClose3");
    // The pieces open on the king's page, as its flag says.
    s.line("press menuPieces");
    s.shot("piece_king");
    const char* kinds[] = {"king",     "queen", "rook",  "bishop",  "knight", "pawn",
                           "delegate", "ninja", "ghost", "matador", "jester", "genie"};
    for (const char* k : kinds) {
        if (k == std::string("king")) continue;
        s.line(std::string("press ") + k + "Button");
        s.shot(std::string("piece_") + k);
    }
    s.line("press menuExit");
    s.shot("exit_question");
    s.line("press sureNo");

    const Outcome run = runGame("--seed 1 --script '" + s.write() + "' --size " + kSize);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string& name : s.shots()) ASSERT_TRUE(s.picture(name).loaded()) << name;

    const double backdrop = s.picture("title").brightness(0.02f, 0.75f, 0.17f, 0.95f);
    for (const char* mode : {"classic_computer", "infinity_computer"}) {
        const std::string m = mode;
        // The view buttons from the first frame of a game started from the menu.
        EXPECT_GT(padBrightness(s.picture(m + "_first_frame")), backdrop + 8.0) << m;
        // The panel under the banner comes a second after it, and nothing else changes.
        const Picture banner = s.picture(m + "_end_banner"), panel = s.picture(m + "_end_panel");
        const glm::vec4 panelRect{0.3f, 0.63f, 0.7f, 0.74f}, above{0.3f, 0.1f, 0.7f, 0.35f};
        auto diff = [](const Picture& a, const Picture& b, glm::vec4 r) { return a.difference(b, r.x, r.y, r.z, r.w); };
        EXPECT_GT(diff(panel, banner, panelRect), 10.0) << m;
        EXPECT_LT(diff(panel, banner, above), 1.0) << m;
        // A new game starts without the panel; the way back ends at the menu's start buttons.
        EXPECT_GT(diff(s.picture(m + "_new_game"), panel, panelRect), 10.0) << m;
        const glm::vec4 start = inside(mainMenuPlaces(Metrics(kWindow), 4).modes[0], kWindow);
        EXPECT_NEAR(s.picture(m + "_back").brightness(start.x, start.y, start.z, start.w),
                    s.picture("menu").brightness(start.x, start.y, start.z, start.w), 3.0)
            << m;
    }
    // No view buttons in the lobbies.
    for (const char* lobby : {"lobby_classic", "lobby_infinity"})
        EXPECT_LT(padBrightness(s.picture(lobby)), backdrop + 4.0) << lobby;
    // The open tab is blue; the other one is not.
    const MenuPanelPlaces panelPlaces = menuPanelPlaces(Metrics(kWindow));
    const std::vector<glm::vec4> tabs = panelPlaces.tabRow(Metrics(kWindow), 2);
    const glm::vec4 poles = inside(tabs[1], kWindow), win = inside(tabs[0], kWindow);
    const glm::vec3 open = s.picture("tabs_poles").mean(poles.x, poles.y, poles.z, poles.w);
    const glm::vec3 closed = s.picture("tabs_poles").mean(win.x, win.y, win.z, win.w);
    EXPECT_GT(open.z, open.x + 40.0f);
    EXPECT_LT(closed.z, closed.x + 20.0f);
    // A white model stands on the left of each piece page.
    const glm::vec4 model = inside(piecesPlaces(Metrics(kWindow), panelPlaces).model, kWindow);
    for (const char* k : kinds)
        EXPECT_GT(s.picture(std::string("piece_") + k).brightness(model.x, model.y, model.z, model.w), 40.0) << k;
}

// A game asked for on the command line has what one launched from the menu
// has: the Menu button, and a second after its end banner the panel with a
// new game of the same mode and the way to the main menu.
class CommandLineGame : public ::testing::TestWithParam<const char*> {};

TEST_P(CommandLineGame, HasTheMenuButtonAndThePanelAfterItsEnd) {
    const std::string mode = GetParam();
    ShotScript s("orb_command_line_" + mode);
    s.line("wait 1.2");
    s.line("object menuButton");
    s.shot("start");
    takeTheBlackKing(s);
    s.line("wait 2.2");
    s.line("object GameOver");
    s.shot("end");
    s.line("press gameOverNew");
    s.line("wait 1.2");
    s.line("get gameIsOver");
    s.line("object GameOver");
    s.line("press menuButton");
    s.line("press menuMain");
    s.line("wait 0.2");
    s.line("object startgame5");
    s.shot("menu");
    const Outcome run = runGame("--mode " + mode + " --script '" + s.write() + "' --size 800x500");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"menuButton active ", "GameOver active ", "gameIsOver false", "GameOver inactive ",
                             "startgame5 active "})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    for (const std::string& name : s.shots()) EXPECT_TRUE(s.picture(name).loaded()) << name;
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, CommandLineGame, ::testing::Values("singlePlayer", "aloneInfinity"));

// Once the host has gone: the joiner plays on until it shows the disconnect
// text, then the panel after the end (the way on).
void awaitTheEndOfTheGame(Process& joiner) {
    joiner.setQuestion("label whosturn", "whosturn");
    ASSERT_TRUE(keepGoingUntil({&joiner}, [&] { return joiner.answer.find("Disconnected") != std::string::npos; }, 240))
        << "awaited the disconnect text on the joiner\n" << joiner.output;
    joiner.setQuestion("object GameOver", "GameOver");
    ASSERT_TRUE(keepGoingUntil({&joiner}, [&] { return joiner.answer.rfind("GameOver active ", 0) == 0; }, 240))
        << "awaited the panel after the end on the joiner\n" << joiner.output;
}

// A lobby and the joiner's window size.
struct Joining {
    const char* lobby;
    glm::ivec2 size;
};
void PrintTo(const Joining& j, std::ostream* out) { *out << j.lobby << " " << j.size.x << "x" << j.size.y; }

// A headless host on a seed that gives the joining device black: the joiner's
// window starts looking at black's pieces, then shows the disconnect text
// above the ball once the host has gone, in its clock box, and the open
// menu panel over the box. The host stays until the joiner has shown its
// first view.
class JoinerView : public ::testing::TestWithParam<Joining> {};

TEST_P(JoinerView, TheJoinerPlayingBlackSeesItsOwnArmyAndThenTheDisconnect) {
    const std::string lobby = GetParam().lobby;
    const glm::ivec2 size = GetParam().size;
    const std::string sizeText = std::to_string(size.x) + "x" + std::to_string(size.y);
    const std::string port = freePort();
    ShotScript c(std::string("orb_joiner_view_") + (lobby == "Lobby" ? "classic" : "infinity"));
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0"};
    Process host({"--headless", "--seed", "2"}, env, Process::Input::Piped);
    Process joiner({"--script", "/dev/stdin", "--size", sizeText}, env, Process::Input::Piped);
    host.say("scene " + lobby + "\nhost " + port + "\nuntil teamset 1 60\nget whoami\n");
    host.setQuestion("get teamset", "teamset");
    c.line("press startButton");
    c.line(std::string("press ") + (lobby == "Lobby" ? "startgame1" : "startgame2"));
    c.line("join 127.0.0.1 " + port);
    c.line("until teamset 1 60");
    c.line("get whoami");
    c.shot("joiner_first_view");
    c.line("object GameOver");  // the first view has been saved
    joiner.say(c.text());
    ASSERT_TRUE(keepGoingUntil({&host, &joiner}, [&] { return joiner.output.find("GameOver ") != std::string::npos; },
                               240))
        << "awaited the joiner's first view\njoiner:\n" << joiner.output << "\nhost:\n" << host.output;
    ASSERT_EQ(host.finish(60), 0) << host.output;
    awaitTheEndOfTheGame(joiner);
    if (HasFatalFailure()) return;
    const size_t before = joiner.output.size();
    joiner.say("shot " + c.png("joiner_host_left") + "\nlayout\npress menuButton\nlayout\nshot " +
               c.png("joiner_menu_panel") + "\n");
    ASSERT_EQ(joiner.finish(120), 0) << joiner.output;
    // The disconnect in two lines in its box, nothing over anything; then the
    // panel over the box.
    const Drawing left = parseLayout(joiner.output, before);
    std::string faults;
    for (const std::string& f : layoutFaults(left, glm::vec2(size))) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
    const gl::DrawnElement* clock = drawnElement(left, "whosturn");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->textFits);
    EXPECT_GE(clock->textPixels, kMinTextPixels);
    EXPECT_NEAR(clock->textBox.w, 2.0f * clock->textPixels, 0.5f) << "two lines";
    const Drawing panel = parseLayout(joiner.output, joiner.output.find("layout end\n", before) + 1);
    const auto& all = panel.elements;
    const auto under = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.name == "whosturn"; });
    const auto over = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.name == "Menushit"; });
    ASSERT_TRUE(under != all.end() && over != all.end());
    EXPECT_LT(under - all.begin(), over - all.begin());
    EXPECT_TRUE(drawn_detail::contains(over->rect, under->rect));
    EXPECT_NE(host.output.find("whoami 1"), std::string::npos) << host.output;
    EXPECT_NE(joiner.output.find("whoami 2"), std::string::npos) << joiner.output;
    EXPECT_NE(joiner.output.find("whosturn active \"Player \n Disconnected\" 1 0 0 1"), std::string::npos)
        << joiner.output;
    // The red disconnect text in its box above the ball; the ball below it as it was.
    const Picture first = c.picture("joiner_first_view"), gone = c.picture("joiner_host_left");
    ASSERT_TRUE(first.loaded() && gone.loaded());
    auto red = [](glm::vec3 c) { return c.x > 150.0f && c.y < 80.0f && c.z < 80.0f; };
    const glm::vec4 box = inside(clock->rect, glm::vec2(size), 0.0f);
    EXPECT_GT(gone.share(box.x, box.y, box.z, box.w, red), 0.02);
    EXPECT_EQ(first.share(box.x, box.y, box.z, box.w, red), 0.0);
    EXPECT_LT(gone.difference(first, box.x, box.w + 0.02f, box.z, box.w + 0.2f), 1.0);
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, JoinerView,
                         ::testing::Values(Joining{"Lobby", kSmallestWindow}, Joining{"Lobby Infinity", {400, 800}}),
                         [](const auto& info) {
                             return std::string(info.param.lobby == std::string("Lobby") ? "classic" : "infinity") +
                                    "_" + std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

// Joined from the command line, the game has the Menu button; once the host
// has gone, the turn signs go and the panel after the end offers the way to
// the main menu. The joiner runs headless: the command line opens its lobby
// all the same.
TEST(CommandLineJoin, HasTheMenuButtonAndTheWayOnOnceTheHostHasGone) {
    const std::string port = freePort();
    const std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    Process host({"--headless", "--seed", "1"}, env, Process::Input::Piped);
    Process joiner({"--headless", "--mode", "gamestart", "--join", "127.0.0.1:" + port}, env, Process::Input::Piped);
    host.say("scene Lobby\nhost " + port + "\nuntil teamset 1 60\n");
    host.setQuestion("get teamset", "teamset");
    joiner.say("until teamset 1 60\nobject menuButton\n");
    ASSERT_TRUE(keepGoingUntil({&host, &joiner}, [&] { return joiner.output.find("menuButton ") != std::string::npos; },
                               240))
        << "awaited the joiner's game\njoiner:\n" << joiner.output << "\nhost:\n" << host.output;
    ASSERT_EQ(host.finish(60), 0) << host.output;
    awaitTheEndOfTheGame(joiner);
    if (HasFatalFailure()) return;
    joiner.say("label GO\nlabel STOP\npress gameOverMain\nobject startgame1\n");
    ASSERT_EQ(joiner.finish(120), 0) << joiner.output;
    for (const char* line : {"menuButton active ", "whosturn active \"Player \n Disconnected\"", "GO inactive ",
                             "STOP inactive ", "GameOver active ", "startgame1 active "})
        EXPECT_NE(joiner.output.find(line), std::string::npos) << line << "\n" << joiner.output;
}

}  // namespace
}  // namespace orb::test
