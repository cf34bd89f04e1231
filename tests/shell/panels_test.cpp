// What stands over a game and how it goes: the leaderboard screen goes with
// the game it was opened over, and no request of that game opens it again;
// Escape and the gamepad's B close the open panel opened last, one a press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/profile.h"
#include "play/endgame.h"
#include "shell/mode_controller.h"
#include "support/game.h"
#include "support/menu.h"

namespace orb::test {
namespace {

ModeController& gameOf(Engine& e) {
    for (Behaviour* b : e.scene()->behaviours())
        if (auto* mc = dynamic_cast<ModeController*>(b)) return *mc;
    throw std::runtime_error("no game");
}

// A game against the computer launched from the menu, won by a player with
// wins on its board before: the screen is asked for 6 s after the win and
// again 6 s after the score's load (a quarter of a second later).
struct WonGame {
    Menu m;
    GamesService& games = m.engine().games();
    WonGame() {
        m.press("startgame5");
        m.frames(75);  // signed in a second after the start
        games.reportScore(5, boards::classicComputerBoard, {});
        win(gameOf(m.engine()).state());
    }
    void seconds(double s) { m.frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST(LeaderboardScreen, GoesWithItsGameAndNoLaterRequestOpensIt) {
    struct Leave {
        const char* button;
        const char* scene;  // where it leads
    };
    const Leave ways[] = {{"gameOverNew", "Single Player Mode"}, {"gameOverMain", MenuLogic::kMenuScene}};
    struct When {
        double after;   // seconds after the win
        int requested;  // requests of the screen made by then
    };
    const When times[] = {{3.0, 0}, {6.1, 1}, {7.0, 2}};
    for (const Leave& way : ways)
        for (const When& when : times) {
            SCOPED_TRACE(std::string(way.button) + " " + std::to_string(when.after) + " s after the win");
            WonGame g;
            g.seconds(when.after);
            EXPECT_EQ(g.games.overlayRequests(), when.requested);
            EXPECT_EQ(g.games.overlayVisible(), when.requested > 0);
            g.m.press(way.button);
            EXPECT_EQ(g.m.sceneName(), way.scene);
            EXPECT_FALSE(g.games.overlayVisible());
            g.seconds(12.0);
            EXPECT_FALSE(g.games.overlayVisible());
            EXPECT_EQ(g.games.overlayRequests(), when.requested) << "a request of the game left";
            // From the main menu, into another mode: still none.
            if (g.m.sceneName() == MenuLogic::kMenuScene) {
                g.m.press("startgame6");
                g.seconds(8.0);
                EXPECT_FALSE(g.games.overlayVisible());
                EXPECT_EQ(g.games.overlayRequests(), when.requested);
            }
        }
}

// A request made between the press that leaves a game and the load of the
// next scene (the frame in which the load is asked for) does not outlive it.
TEST(LeaderboardScreen, ARequestJustBeforeTheSceneChangesGoesWithIt) {
    Menu m;
    m.engine().requestScene(MenuLogic::kMenuScene);
    m.engine().games().showLeaderboard();
    EXPECT_TRUE(m.engine().games().overlayVisible());
    m.frames(1);
    EXPECT_FALSE(m.engine().games().overlayVisible());
}

// One press of Escape or of the gamepad's B.
using Back = std::function<void(Engine&, bool down)>;
const std::pair<const char*, Back> kBacks[] = {
    {"Escape", [](Engine& e, bool down) { e.input().setKey("escape", down); }},
    {"B", [](Engine& e, bool down) { e.input().setPadButton("Xbuttonb", down); }},
};

void back(Engine& e, const Back& press) {
    press(e, true);
    e.frame(1.0 / 60.0);
    press(e, false);
    e.frame(1.0 / 60.0);
}

// With the help page, the menu panel, the exit question and the leaderboard
// screen all open, each press closes the one opened last and leaves the
// others, whichever order they were opened in (the screen opens on its own,
// before the player's panels or among them); with none open, a press changes
// nothing.
TEST(BackKey, ClosesThePanelOpenedLastOneAPress) {
    struct Order {
        std::vector<const char*> opened;  // "screen" or a button that opens a panel
        std::vector<const char*> left;    // open after each press
    };
    const Order orders[] = {
        {{"infoButton", "menuButton", "menuExit", "screen"}, {"sure menu help", "menu help", "help", ""}},
        {{"screen", "infoButton", "menuButton", "menuExit"}, {"screen menu help", "screen help", "screen", ""}},
        {{"infoButton", "screen", "menuButton", "menuExit"}, {"screen menu help", "screen help", "help", ""}},
    };
    for (const Order& order : orders)
        for (const auto& [name, press] : kBacks) {
            SCOPED_TRACE(std::string(name) + " after " + order.opened.front() + ", " + order.opened[1] + ", ...");
            Menu m;
            m.press("startgame5");
            m.frames(75);
            Engine& e = m.engine();
            for (const char* what : order.opened) {
                if (std::string(what) != "screen") {
                    m.press(what);
                    continue;
                }
                e.games().showLeaderboard();
                m.frames(1);
            }
            auto open = [&] {
                std::string names;
                for (const auto& [shown, what] : {std::pair{e.games().overlayVisible(), "screen"},
                                                  {m.shown("Sure"), "sure"}, {m.shown("Menushit"), "menu"},
                                                  {m.object("infoScreen").activeSelf(), "help"}})
                    if (shown) names += (names.empty() ? "" : " ") + std::string(what);
                return names;
            };
            EXPECT_EQ(open(), "screen sure menu help");
            for (const char* left : order.left) {
                back(e, press);
                EXPECT_EQ(open(), left);
            }
            EXPECT_EQ(m.menu().menuopen, 0);
            EXPECT_TRUE(m.shown("otherButtons"));
            EXPECT_EQ(gameOf(e).state().velmar, 0);
            back(e, press);
            EXPECT_EQ(open(), "");
            EXPECT_EQ(m.sceneName(), "Single Player Mode");
            EXPECT_EQ(m.menu().menuopen, 0);
        }
}

// In the main menu with nothing open, a press does nothing.
TEST(BackKey, WithNothingOpenDoesNothing) {
    for (const auto& [name, press] : kBacks) {
        SCOPED_TRACE(name);
        Menu m;
        m.frames(2);
        back(m.engine(), press);
        EXPECT_EQ(m.sceneName(), kMenuOpeningScene);
        EXPECT_EQ(m.menu().menuopen, 0);
        EXPECT_FALSE(m.shown("Sure"));
        EXPECT_FALSE(m.engine().app().quitRequested());
    }
}

// A game without the menu closes its leaderboard screen, then its help.
TEST(BackKey, AGameWithoutTheMenuClosesWhatItHas) {
    for (const auto& [name, press] : kBacks) {
        SCOPED_TRACE(name);
        Game g(profiles::aloneClassic);
        g.frames(2);
        g.controller().call("InfobuttonOn");
        g.engine().games().showLeaderboard();
        back(g.engine(), press);
        EXPECT_FALSE(g.engine().games().overlayVisible());
        EXPECT_TRUE(g.object("infoScreen").activeSelf());
        back(g.engine(), press);
        EXPECT_FALSE(g.object("infoScreen").activeSelf());
        EXPECT_EQ(g.c().velmar, 0);
    }
}

}  // namespace
}  // namespace orb::test
