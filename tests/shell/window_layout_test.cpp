// In the real window, at the smallest size it takes, in a phone's shape and
// at 800x600: the main menu, the menu panel and the credits, a game with its
// help, and its end with the leaderboard screen, each as the window's
// interface lays it out (its `layout`): nothing over anything else, all of
// it inside the window, no text under the floor. Escape closes the panel on
// top, one a press. Each step saves a screenshot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/gl/window.h"
#include "support/drawn.h"
#include "support/picture.h"
#include "support/run.h"

namespace orb::test {
namespace {

struct Step {
    const char* name;
    std::vector<const char*> lines;  // what leads to it
    std::vector<const char*> shown;  // elements it draws
};

const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"main_menu", {"press startButton", "wait 1.1"}, {"startgame5", "startgame2", "menuButton", "spinLeft"}},
        {"menu_panel", {"press menuButton"}, {"Menushit", "menuRules", "menuClose", "pointerDesktop"}},
        {"credits", {"press menuCredits"}, {"creditsIntro", "creditsText", "creditsTabLoaded"}},
        {"credits_loaded", {"press creditsTabLoaded"}, {"creditsLoaded"}},
        {"game", {"press menuClose", "press startgame5", "wait 1.2"}, {"GO", "youWhite", "infoButton", "zoomIn"}},
        {"help", {"press infoButton"}, {"infoScreen", "infoText", "infoClose"}},
        {"end_with_leaderboard",
         {"key escape", "clear", "place whiteking 6 13", "place blackking 6 11", "place whiterook1 6 12",
          "tap white_rook1", "tap black_king", "wait 7.5"},
         {"WIN", "GameOver", "gameOverNew", "gameOverMain", "leaderboardScreen", "leaderboardClose"}},
    };
    return all;
}

std::string sizeName(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }

class WindowLayout : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(WindowLayout, EveryScreenFitsAndEscapeClosesThePanelOnTop) {
    const glm::ivec2 size = GetParam();
    ShotScript s("orb_window_layout_" + sizeName(size));
    for (const Step& step : steps()) {
        for (const char* l : step.lines) s.line(l);
        s.line("layout");
        s.shot(step.name);
    }
    // Over the end and its leaderboard screen, the menu panel: Escape closes
    // the panel, opened last, and leaves the screen, then closes the screen;
    // the help page, then the panel above it.
    s.line("press menuButton");
    s.line("key escape");
    s.line("object Menushit");
    s.line("layout");
    s.line("key escape");
    s.line("layout");
    s.line("press infoButton");
    s.line("press menuButton");
    s.line("key escape");
    s.line("object Menushit");
    s.line("object infoScreen");
    s.line("key escape");
    s.line("object infoScreen");
    const Outcome run = runGame("--script '" + s.write() + "' --size " + sizeName(size));
    ASSERT_EQ(run.status, 0) << run.output;

    size_t at = 0;
    for (const Step& step : steps()) {
        SCOPED_TRACE(step.name);
        const Drawing d = parseLayout(run.output, at);
        at = run.output.find("layout end\n", at);
        ASSERT_NE(at, std::string::npos) << run.output;
        ++at;
        std::string faults;
        for (const std::string& f : layoutFaults(d, glm::vec2(size))) faults += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << sizeName(size) << ":" << faults;
        for (const char* name : step.shown) EXPECT_NE(drawnElement(d, name), nullptr) << name;
        EXPECT_TRUE(s.picture(step.name).loaded());
    }
    // The layouts after the first Escape over the end, the panel gone and
    // the screen left, and after the second, the screen gone.
    const size_t afterSteps = at;
    const Drawing afterEscape = parseLayout(run.output, at);
    EXPECT_NE(drawnElement(afterEscape, "leaderboardScreen"), nullptr);
    EXPECT_EQ(drawnElement(afterEscape, "Menushit"), nullptr);
    at = run.output.find("layout end\n", at) + 1;
    EXPECT_EQ(drawnElement(parseLayout(run.output, at), "leaderboardScreen"), nullptr);
    // The `object` lines after it: each panel's name and whether it is shown.
    std::vector<std::string> objects;
    std::istringstream lines(run.output.substr(afterSteps));
    for (std::string l; std::getline(lines, l);) {
        std::istringstream words(l);
        std::string name, shown;
        words >> name >> shown;
        if (name == "Menushit" || name == "infoScreen") objects.push_back(name + " " + shown);
    }
    const std::vector<std::string> expected = {"Menushit inactive", "Menushit inactive", "infoScreen active",
                                               "infoScreen inactive"};
    EXPECT_EQ(objects, expected);
}

INSTANTIATE_TEST_SUITE_P(ThreeWindows, WindowLayout,
                         ::testing::Values(kSmallestWindow, glm::ivec2{400, 800}, glm::ivec2{800, 600}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
}  // namespace orb::test
