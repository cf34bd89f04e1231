#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "play/endgame.h"
#include "shell/mode_controller.h"
#include "shell/ui_build.h"
#include "support/menu.h"
#include "support/run.h"

namespace orb {
namespace {

using test::Menu;

const std::vector<std::string> kStartObjects = {"startgame1", "startgame2", "startgame5",
                                                "startgame6", "alonePanel", "buyPanel"};

TEST(MenuStart, SetsItsSlidesAndPanelsPlaysTheIntroAndClosesTheLeaderboardsASecondLater) {
    Menu m;
    MenuLogic& menu = m.menu();
    EXPECT_EQ(menu.mode, 0);
    EXPECT_EQ(menu.king, 1);
    EXPECT_EQ(menu.rule1, 1);
    for (const char* shown : {"slide_rules", "slide_notes", "otherButtons"}) EXPECT_TRUE(m.shown(shown)) << shown;
    for (const char* hidden : {"slide_polars", "slide_forever", "Sure", "Menushit", "Rules", "Pieces", "Notes"})
        EXPECT_FALSE(m.shown(hidden)) << hidden;
    for (const std::string& s : kStartObjects) EXPECT_TRUE(m.shown(s)) << s;
    const auto played = m.engine().audio().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "introSong");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_TRUE(m.engine().scheduler().isPending(&menu, "closeLeader"));
    menu.leaderopen2 = 1;  // the flags are left as they are
    m.frames(61);
    EXPECT_FALSE(m.engine().scheduler().isPending(&menu, "closeLeader"));
    for (const char* p : {"Leaderboard", "Leaderboard2", "Leaderboard3", "Leaderboard4"}) EXPECT_FALSE(m.shown(p));
    EXPECT_EQ(menu.leaderopen2, 1);
}

// The start button is polled on the first frame and then on every tenth.
TEST(MenuStart, TheGamepadStartButtonIsPolledEveryTenthFrame) {
    {
        Menu m;  // held for 20 frames from the first: opens on frame 1, closes on frame 11
        m.engine().input().setPadButton("X360_Start", true);
        m.frames(1);
        EXPECT_EQ(m.menu().menuopen, 1);
        EXPECT_TRUE(m.shown("Menushit"));
        EXPECT_FALSE(m.shown("otherButtons"));
        m.frames(9);
        EXPECT_EQ(m.menu().menuopen, 1);
        m.frames(10);
        EXPECT_EQ(m.menu().menuopen, 0);
        m.engine().input().setPadButton("X360_Start", false);
        m.frames(20);
        EXPECT_EQ(m.menu().menuopen, 0);
    }
    {
        Menu m;  // a press between two poll frames is not seen
        m.frames(2);
        m.engine().input().setPadButton("X360_Start", true);
        m.frames(3);
        m.engine().input().setPadButton("X360_Start", false);
        m.frames(10);
        EXPECT_EQ(m.menu().menuopen, 0);
    }
    {
        Menu m;  // menuPress shares the frame counter
        m.frames(1);
        for (int i = 0; i < 9; ++i) m.call("menuPress");
        EXPECT_EQ(m.menu().xbox, 0);
        m.engine().input().setPadButton("X360_Start", true);
        m.frames(1);
        EXPECT_EQ(m.menu().menuopen, 1);
    }
}

// Each offline launch button starts its mode's game under the kept menu, and
// the menu's return brings back the start buttons and the menu scene.
TEST(MenuLaunch, EachOfflineModeStartsAndReturns) {
    const std::pair<const char*, int> launches[] = {
        {"startgame5", 3}, {"startgame6", 4}, {"startAlone1", 5}, {"startAlone2", 6}};
    for (const auto& [button, mode] : launches) {
        Menu m;
        MenuLogic* menu = &m.menu();
        m.press(button);
        EXPECT_EQ(menu->mode, mode) << button;
        EXPECT_EQ(m.sceneName(), MenuLogic::modeScene(mode));
        for (const std::string& s : kStartObjects) EXPECT_FALSE(m.shown(s)) << button << " " << s;
        EXPECT_EQ(m.object("MENULOGIC").sound, nullptr);  // the intro music has gone with its source
        ModeController* game = nullptr;
        for (Behaviour* b : m.engine().scene()->behaviours())
            if (auto* mc = dynamic_cast<ModeController*>(b)) game = mc;
        ASSERT_NE(game, nullptr) << button;
        // The game uses the menu's view buttons, not a set of its own.
        EXPECT_EQ(m.engine().scene()->find("turnRight"), nullptr);
        EXPECT_NE(m.engine().keptIfAny()->find("turnRight"), nullptr);

        m.frames(70);
        m.press("menuButton");
        EXPECT_TRUE(m.shown("Menushit"));
        m.press("menuMain");
        EXPECT_EQ(&m.menu(), menu);  // the same controller, across both loads
        EXPECT_EQ(menu->mode, 0);
        EXPECT_EQ(menu->menuopen, 0);
        EXPECT_EQ(m.sceneName(), MenuLogic::kMenuScene);
        for (const std::string& s : kStartObjects) EXPECT_TRUE(m.shown(s)) << s;
        EXPECT_EQ(m.object("MENULOGIC").sound, nullptr);
        // A second return finds no mode: it toggles the panel and logs.
        m.call("restartMain");
        EXPECT_EQ(menu->menuopen, 1);
        EXPECT_EQ(m.sceneName(), MenuLogic::kMenuScene);
        EXPECT_TRUE(m.engine().log().contains("restartMain: no mode was launched from this menu"));
    }
}

// A mode whose scene the build lacks changes nothing; with a lobby scene
// present, the return from online play stops the network in its order and
// drops the manager a moment later, and only that return does.
TEST(MenuLaunch, OnlineReturnsStopTheNetworkAndAMissingLobbyLaunchesNothing) {
    Menu m;
    m.press("startgame1");
    EXPECT_EQ(m.menu().mode, 0);
    EXPECT_EQ(m.sceneName(), "anus");
    for (const std::string& s : kStartObjects) EXPECT_TRUE(m.shown(s)) << s;
    EXPECT_TRUE(m.engine().log().contains("no scene \"Lobby\" to launch"));

    using Step = NetworkHooks::Step;
    std::vector<Step> steps;
    NetworkHooks& net = m.engine().network();
    net.hasManager = [] { return true; };
    net.run = [&](Step s) { steps.push_back(s); };
    for (const char* lobby : {"Lobby", "Lobby Infinity"}) m.engine().registerScene(lobby, [](Scene&) {});
    for (const auto& [button, scene] : {std::pair{"startgame1", "Lobby"}, std::pair{"startgame2", "Lobby Infinity"}}) {
        steps.clear();
        m.press(button);
        EXPECT_EQ(m.sceneName(), scene);
        m.call("switchMenu");
        m.call("restartMain");
        EXPECT_EQ(steps, (std::vector<Step>{Step::StopClient, Step::StopHost, Step::StopClient, Step::StopServer,
                                            Step::DisconnectAll}));
        m.frames(4);
        EXPECT_EQ(steps.size(), 5u);
        m.frames(4);
        EXPECT_EQ(steps.back(), Step::DestroyManager);
        EXPECT_EQ(m.sceneName(), MenuLogic::kMenuScene);
    }
    steps.clear();
    m.press("startgame5");
    m.call("restartMain");
    m.frames(20);
    EXPECT_TRUE(steps.empty());
    // Without a manager there is nothing to stop, and the return still works.
    net.hasManager = [] { return false; };
    m.press("startgame2");
    m.call("restartMain");
    m.frames(20);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(m.sceneName(), MenuLogic::kMenuScene);
    EXPECT_TRUE(m.engine().log().contains("restartMain: no network manager to stop"));
}

// The pages and panels, as a player presses through them.
TEST(MenuPages, PiecePagesSwitchInOnePressAndTheKingCountsAsOpen) {
    Menu m;
    EXPECT_TRUE(m.shown("slide_king"));  // shown at the start, as its flag says
    m.call("kingOpen");  // the king's page counts as open: the first press closes it
    EXPECT_EQ(m.menu().king, 0);
    EXPECT_FALSE(m.shown("slide_king"));
    m.call("kingOpen");
    EXPECT_TRUE(m.shown("slide_king"));
    m.call("jesterOpen");
    EXPECT_FALSE(m.shown("slide_king"));
    EXPECT_TRUE(m.shown("slide_jester"));
    EXPECT_EQ(m.menu().king, 0);
    m.call("jesterOpen");
    for (const char* k : {"king", "queen", "rook", "bishop", "knight", "pawn", "delegate", "ninja", "ghost", "matador",
                          "jester", "genie"})
        EXPECT_FALSE(m.shown(std::string("slide_") + k)) << k;
    m.call("delegateOpen");
    EXPECT_EQ(m.menu().deligate, 1);
    EXPECT_TRUE(m.shown("slide_delegate"));
}

// The credits' tabs: its three texts, one shown at a time.
constexpr const char* kCreditTexts[] = {"creditsText", "creditsRuntime", "creditsLoaded"};
constexpr const char* kCreditTabs[] = {"creditsTabLibraries", "creditsTabRuntime", "creditsTabLoaded"};

// The controller keeps only the credits flag; the page follows it, with its
// tab marked, and names the game's libraries and font with their licences,
// one tab at a time, the first each time it opens.
TEST(MenuPages, TheCreditsPageFollowsItsFlag) {
    Menu m;
    MenuLogic& menu = m.menu();
    m.press("menuButton");
    EXPECT_FALSE(m.shown("Credits"));
    m.press("menuCredits");
    EXPECT_EQ(menu.credits, 1);
    EXPECT_TRUE(m.object("Credits").activeInHierarchy());
    EXPECT_NE(m.object("menuCredits").ui->background, ui::kButtonFill);
    std::string text;
    for (size_t tab = 0; tab < std::size(kCreditTabs); ++tab) {
        m.press(kCreditTabs[tab]);
        for (size_t t = 0; t < std::size(kCreditTexts); ++t) {
            EXPECT_EQ(m.object(kCreditTexts[t]).activeInHierarchy(), t == tab) << kCreditTabs[tab];
            EXPECT_EQ(m.object(kCreditTabs[t]).ui->background != ui::kButtonFill, t == tab) << kCreditTabs[tab];
        }
        text += m.object(kCreditTexts[tab]).ui->text;
    }
    for (const char* named : {"SDL2", "zlib", "hidapi", "Dear ImGui", "Expat", "ENet", "GLM", "stb", "libglvnd",
                              "GNU C++ library", "libgcc_s", "GCC Runtime Library Exception 3.1", "GNU C library",
                              "LGPL-2.1 or later", "DejaVu Sans", "Bitstream Vera", "ALSA", "libX11", "D-Bus"})
        EXPECT_NE(text.find(named), std::string::npos) << named;
    m.press("menuRules");  // another section clears the flag
    EXPECT_EQ(menu.credits, 0);
    EXPECT_FALSE(m.shown("Credits"));
    EXPECT_TRUE(m.shown("Rules"));
    EXPECT_EQ(m.object("menuCredits").ui->background, ui::kButtonFill);
    m.press("menuCredits");
    m.press("menuCredits");  // its own tab again closes it
    EXPECT_FALSE(m.shown("Credits"));
    m.press("menuCredits");
    EXPECT_TRUE(m.object("creditsText").activeInHierarchy()) << "the first tab again";
    m.press("menuLeaders");
    EXPECT_FALSE(m.shown("Credits"));
}

// The name the credits page gives a shared object, where it is not the
// object's own name before ".so" (libXext.so.6: "libXext").
const std::map<std::string, std::string> kCreditedAs = {
    {"libSDL2-2.0.so.0", "SDL2"},
    {"libenet.so.7", "ENet"},
    {"libstb.so.0", "stb"},
    {"libOpenGL.so.0", "libglvnd"},
    {"libGLX.so.0", "libglvnd"},
    {"libGLdispatch.so.0", "libglvnd"},
    {"libstdc++.so.6", "The GNU C++ library"},
    {"libc.so.6", "The GNU C library"},
    {"libm.so.6", "The GNU C library"},
    {"libpthread.so.0", "The GNU C library"},
    {"ld-linux-x86-64.so.2", "The GNU C library"},
    {"libasound.so.2", "ALSA"},
    {"libpulse.so.0", "PulseAudio"},
    {"libpulsecommon-16.1.so", "PulseAudio"},
    {"libmpg123.so.0", "mpg123"},
    {"libmp3lame.so.0", "LAME"},
    {"libFLAC.so.12", "FLAC"},
    {"libogg.so.0", "Ogg"},
    {"libvorbis.so.0", "Vorbis"},
    {"libvorbisenc.so.2", "Vorbis"},
    {"libopus.so.0", "Opus"},
    {"libwayland-client.so.0", "Wayland"},
    {"libwayland-cursor.so.0", "Wayland"},
    {"libwayland-egl.so.1", "Wayland"},
    {"libwayland-server.so.0", "Wayland"},
    {"libdecor-0.so.0", "libdecor"},
    {"libdbus-1.so.3", "D-Bus"},
    {"libzstd.so.1", "zstd"},
    {"liblz4.so.1", "lz4"},
};

// Whether the text holds the name as a whole: "libXi" is not in "libXinerama".
bool namesWhole(const std::string& text, const std::string& name) {
    auto inName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '+';
    };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        if ((at == 0 || !inName(text[at - 1])) && (at + name.size() == text.size() || !inName(text[at + name.size()])))
            return true;
    return false;
}

// The terms the credits give libbsd and libmd are every licence their
// installed copyright files name, each by its own name or by the family it
// belongs to (BSD-3-clause-Regents is a BSD-3-clause, ISC-Original an ISC).
TEST(MenuPages, TheCreditsNameEveryTermOfLibbsdAndLibmd) {
    Menu m;
    const std::string text = m.object("creditsLoaded").ui->text;
    for (const auto& [library, package] : {std::pair{"libbsd", "libbsd0"}, std::pair{"libmd", "libmd0"}}) {
        SCOPED_TRACE(library);
        const std::string copyright = std::string("/usr/share/doc/") + package + "/copyright";
        std::ifstream file(copyright);
        if (!file) GTEST_SKIP() << "no " << copyright;
        // The terms in the library's brackets on the credits page.
        const size_t from = text.find(std::string(library) + " (");
        ASSERT_NE(from, std::string::npos);
        std::string terms = text.substr(from + std::strlen(library) + 2);
        terms = terms.substr(0, terms.find(')'));
        std::vector<std::string> given;
        std::istringstream words(std::regex_replace(terms, std::regex(",| and | parts"), " "));
        for (std::string w; words >> w;) given.push_back(w);
        int licences = 0;
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("License: ", 0) != 0) continue;
            // "A and B" names two.
            std::istringstream names(std::regex_replace(line.substr(9), std::regex(" and "), " "));
            for (std::string name; names >> name;) {
                ++licences;
                const bool credited = std::any_of(given.begin(), given.end(), [&](const std::string& g) {
                    return name == g || name.rfind(g + "-", 0) == 0;
                });
                EXPECT_TRUE(credited) << name << " is not among \"" << terms << "\"";
            }
        }
        EXPECT_GT(licences, 3);
    }
}

// Every shared object the built game loads, as ldd lists it, has its terms
// on the credits page as the game shows it (a sanitizer build's runtimes apart).
TEST(MenuPages, TheCreditsNameEveryLibraryTheGameLoads) {
    const test::Outcome ldd = test::runShell(std::string("ldd '") + ORB_EXE + "'");
    ASSERT_EQ(ldd.status, 0) << ldd.output;
    Menu m;
    m.press("menuButton");
    m.press("menuCredits");
    std::string credits;
    for (const char* tab : kCreditTexts) credits += m.object(tab).ui->text + "\n";
    std::istringstream lines(ldd.output);
    int loaded = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string object;
        words >> object;
        if (object.empty() || object.rfind("linux-vdso", 0) == 0) continue;  // the kernel's, no file
        const std::string name = object.substr(object.rfind('/') + 1);
        // A sanitizer build's own runtimes are no part of the installed game.
        if (name.rfind("libasan", 0) == 0 || name.rfind("libubsan", 0) == 0) continue;
        ++loaded;
        const auto as = kCreditedAs.find(name);
        const std::string credited = as != kCreditedAs.end() ? as->second : name.substr(0, name.find(".so"));
        EXPECT_TRUE(namesWhole(credits, credited)) << name << " is not credited (as " << credited << ")";
    }
    EXPECT_GT(loaded, 5) << ldd.output;
}

TEST(MenuPages, SectionsToggleAndEachHidesEveryOtherPage) {
    Menu m;
    MenuLogic& menu = m.menu();
    m.call("rulesOpen");
    EXPECT_TRUE(m.shown("Rules"));
    m.call("NotesOpen");
    EXPECT_FALSE(m.shown("Rules"));
    EXPECT_TRUE(m.shown("Notes"));
    EXPECT_EQ(menu.rules, 0);
    m.call("NotesOpen");  // its own section again: closed, all three hidden
    for (const char* s : {"Rules", "Pieces", "Notes"}) EXPECT_FALSE(m.shown(s));
    m.call("CreditsOpen");
    EXPECT_EQ(menu.credits, 1);

    m.call("LeaderSwitchOn");
    EXPECT_EQ(menu.credits, 0);
    EXPECT_TRUE(m.shown("Leaderboard"));
    m.call("piecesOpen");  // the pieces page alone: the leaderboard goes with the flag
    EXPECT_EQ(menu.leader, 0);
    EXPECT_FALSE(m.shown("Leaderboard"));
    EXPECT_TRUE(m.shown("Pieces"));
    // A panel opened from another panel's tab goes too, and its flag with it.
    m.call("LeaderSwitchOn");
    EXPECT_FALSE(m.shown("Pieces"));
    m.call("switchLeader3");
    m.call("rulesOpen");
    for (const char* p : {"Leaderboard", "Leaderboard2", "Leaderboard3", "Leaderboard4", "Pieces"})
        EXPECT_FALSE(m.shown(p)) << p;
    EXPECT_EQ(menu.leaderopen3, 0);
    EXPECT_TRUE(m.shown("Rules"));
    m.call("LeaderSwitchOn");
    m.call("LeaderSwitchOn");  // its own entry again closes it, as a section's does
    EXPECT_FALSE(m.shown("Leaderboard"));
    EXPECT_EQ(menu.leader, 0);
    m.call("LeaderSwitchOn");
    m.call("closeLeedz");  // closed by its Close, one press opens it again
    m.call("LeaderSwitchOn");
    EXPECT_TRUE(m.shown("Leaderboard"));
    m.call("LeaderSwitchOn");
    m.call("LeaderSwitchOff");
    EXPECT_FALSE(m.shown("Leaderboard"));
    EXPECT_TRUE(m.shown("GameOver"));

    menu.leader = 1;  // on while already on: only the sections close
    m.call("rulesOpen");
    menu.leader = 1;
    m.call("LeaderSwitchOn");
    EXPECT_FALSE(m.shown("Rules"));
    EXPECT_FALSE(m.shown("Leaderboard"));
}

TEST(MenuPages, SlidesActInOneStateOnly) {
    Menu m;
    m.call("ruleOpen");  // already showing
    EXPECT_TRUE(m.shown("slide_rules"));
    m.call("polarOpen");
    m.call("polarOpen");
    EXPECT_EQ(m.menu().rule1, 0);
    EXPECT_TRUE(m.shown("slide_polars"));
    EXPECT_FALSE(m.shown("slide_rules"));
    m.call("notesOpen");  // already showing
    m.call("foreverOpen");
    EXPECT_TRUE(m.shown("slide_forever"));
    EXPECT_FALSE(m.shown("slide_notes"));
    m.call("notesOpen");
    EXPECT_TRUE(m.shown("slide_notes"));
}

TEST(MenuPages, OneLeaderboardPanelAtATime) {
    Menu m;
    MenuLogic& menu = m.menu();
    m.call("switchLeader");
    m.call("switchLeader3");
    EXPECT_FALSE(m.shown("Leaderboard"));
    EXPECT_TRUE(m.shown("Leaderboard3"));
    EXPECT_EQ(menu.leaderopen, 0);
    m.call("switchLeader");  // one press opens panel 1 again
    EXPECT_TRUE(m.shown("Leaderboard"));
    EXPECT_FALSE(m.shown("Leaderboard3"));
    m.call("switchLeader");
    EXPECT_FALSE(m.shown("Leaderboard"));
    m.call("switchLeader4");
    m.call("closeLeedz");
    EXPECT_FALSE(m.shown("Leaderboard4"));
    EXPECT_EQ(menu.leaderopen4, 0);
    // A panel shows the player's wins on its board.
    m.frames(90);  // signed in by the menu scene's games-service script
    m.engine().games().reportScore(3, boards::classicOnlineBoard, {});
    m.call("switchMenu");
    m.call("switchLeader4");
    m.frames(1);
    EXPECT_EQ(m.object("leaderScore4").ui->text, "Your wins: 3");
}

TEST(MenuPages, SwitchesChangeTheirLabelsAndFlagsOutsideZeroAndOneDoNothing) {
    Menu m;
    MenuLogic& menu = m.menu();
    m.call("HighlightChange");
    EXPECT_EQ(m.object("highlightswitch").ui->text, "On");
    m.call("HighlightChange");
    EXPECT_EQ(m.object("highlightswitch").ui->text, "Off");
    m.call("switchButtons");
    EXPECT_TRUE(m.shown("ViewButtons"));
    EXPECT_TRUE(m.shown("TOUCH"));
    EXPECT_EQ(m.object("buttonsOnOff").ui->text, "Buttons");
    m.call("switchButtons");
    EXPECT_FALSE(m.shown("ViewButtons"));
    EXPECT_FALSE(m.shown("TOUCH"));
    EXPECT_EQ(m.object("buttonsOnOff").ui->text, "Touch Swipe");

    menu.menuopen = 5;
    menu.highlight = 2;
    menu.queen = 7;
    m.call("switchMenu");
    m.call("HighlightChange");
    m.call("queenOpen");
    EXPECT_EQ(menu.menuopen, 5);
    EXPECT_EQ(m.object("highlightswitch").ui->text, "Off");
    EXPECT_EQ(menu.queen, 7);
    EXPECT_FALSE(m.shown("Menushit"));
}

TEST(MenuExit, TheQuestionOpensAndCloseAndLeavingQuits) {
    Menu m;
    m.call("openSure");
    EXPECT_TRUE(m.shown("Sure"));
    m.press("sureNo");
    EXPECT_FALSE(m.shown("Sure"));
    EXPECT_FALSE(m.engine().app().quitRequested());
    m.call("openSure");
    m.press("sureYes");
    EXPECT_TRUE(m.engine().app().quitRequested());
}

// The entry and the tabs of the open page are marked, no other.
TEST(MenuLook, TheOpenPagesTabsAreMarked) {
    Menu m;
    m.call("switchMenu");
    auto marked = [&](const char* button) {
        m.frames(1);
        return m.object(button).ui->background != ui::kButtonFill;
    };
    EXPECT_FALSE(marked("menuRules"));
    m.call("rulesOpen");
    EXPECT_TRUE(marked("menuRules"));
    EXPECT_TRUE(marked("rulesTabWin"));
    EXPECT_FALSE(marked("rulesTabPoles"));
    EXPECT_FALSE(marked("menuPieces"));
    m.call("polarOpen");
    EXPECT_FALSE(marked("rulesTabWin"));
    EXPECT_TRUE(marked("rulesTabPoles"));
    m.call("piecesOpen");
    EXPECT_FALSE(marked("menuRules"));
    EXPECT_TRUE(marked("menuPieces"));
    EXPECT_TRUE(marked("kingButton"));  // open from the start, as its flag says
    m.call("genieOpen");
    EXPECT_FALSE(marked("kingButton"));
    EXPECT_TRUE(marked("genieButton"));
    m.call("genieOpen");  // closed again: no page open, no piece marked
    EXPECT_FALSE(marked("genieButton"));
    EXPECT_TRUE(marked("menuPieces"));
    m.call("LeaderSwitchOn");
    EXPECT_TRUE(marked("menuLeaders"));
    EXPECT_TRUE(marked("leaderTab1_1"));
    m.call("switchLeader3");
    EXPECT_TRUE(marked("leaderTab3_3"));
    EXPECT_TRUE(marked("menuLeaders"));
    EXPECT_FALSE(marked("menuPieces"));
}

// The view buttons start shown, over a scene with a ball to turn; they are
// not shown under the open menu panel, nor over a scene without a ball, from
// the moment it is loaded.
TEST(MenuLook, TheViewButtonsShowWhereThereIsABallToTurn) {
    Menu m;
    m.engine().registerScene("no ball", [](Scene&) {});
    EXPECT_TRUE(m.shown("ViewButtons"));
    EXPECT_TRUE(m.shown("viewPads"));
    EXPECT_TRUE(m.shown("touchHint"));
    m.call("switchMenu");
    m.frames(1);
    EXPECT_FALSE(m.shown("viewPads"));
    m.call("switchMenu");
    m.frames(1);
    EXPECT_TRUE(m.shown("viewPads"));
    m.engine().loadScene("no ball");
    EXPECT_FALSE(m.shown("viewPads"));
    EXPECT_FALSE(m.shown("touchHint"));
    EXPECT_TRUE(m.shown("ViewButtons"));  // the switch's own state is untouched
    m.engine().loadScene(MenuLogic::kMenuScene);
    EXPECT_TRUE(m.shown("viewPads"));
}

}  // namespace
}  // namespace orb
