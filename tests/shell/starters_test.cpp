#include <gtest/gtest.h>

#include <vector>

#include "play/endgame.h"
#include "shell/gamepad_cursor.h"
#include "shell/leaderzz.h"
#include "shell/link_settings.h"
#include "support/menu.h"

namespace orb {
namespace {

using test::Menu;

TEST(TitleScreen, TheButtonAndAHeldGamepadAOpenTheMenuOnce) {
    {
        Menu m({}, kTitleScene);
        const auto played = m.engine().audio().played();
        ASSERT_EQ(played.size(), 1u);  // the title's start sound, once
        EXPECT_EQ(played[0].clip, "titleSound");
        EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
        m.press("startButton");
        EXPECT_EQ(m.sceneName(), "anus");
        EXPECT_TRUE(m.shown("startgame5"));
    }
    {
        Menu m({}, kTitleScene);
        m.frames(3);
        EXPECT_EQ(m.sceneName(), kTitleScene);
        m.engine().input().setPadButton("Xbuttona", true);
        m.engine().frame(1.0 / 60.0);  // the request is made in this frame and served at its end
        EXPECT_EQ(m.sceneName(), "anus");
    }
}

TEST(TitleScreen, TheDiagnosticScriptWritesItsLine) {
    Menu m({}, kTitleScene);
    m.object("movelogic").behaviours().front()->call("pawn");
    EXPECT_TRUE(m.engine().log().contains("right on"));
}

// With its address set a link button opens it, again at every press; an
// address left empty has no button.
TEST(Links, EachButtonOpensItsAddressAndAnEmptyOneIsHidden) {
    LinkSettings links;
    links.communityForumUrl = "https://forum.example.org/orbchess";
    links.otherGameStoreUrl = "https://store.example.org/app?id=7";
    Menu m(links);
    EXPECT_TRUE(m.shown("linkForum"));
    EXPECT_FALSE(m.shown("linkGroup"));
    EXPECT_TRUE(m.shown("linkOtherGame"));
    EXPECT_FALSE(m.shown("linkExpansion"));
    m.press("linkForum");
    m.press("linkOtherGame");
    m.press("linkForum");
    EXPECT_EQ(m.engine().app().openedUrls(),
              (std::vector<std::string>{links.communityForumUrl, links.otherGameStoreUrl, links.communityForumUrl}));
    EXPECT_TRUE(m.engine().log().contains("address recorded, not opened: https://forum.example.org/orbchess"));
    // The operation of an empty setting, called by name, opens nothing.
    m.object("buyPanel").behaviours().front()->call("facebook");
    EXPECT_EQ(m.engine().app().openedUrls().size(), 3u);
}

TEST(Links, OnlyWebAddressesAreOpened) {
    LinkSettings links;
    links.communityForumUrl = "file:///etc/passwd";
    links.socialGroupUrl = "https://example.org/a b";
    Menu m(links);
    m.press("linkForum");
    m.press("linkGroup");
    EXPECT_TRUE(m.engine().app().openedUrls().empty());
    EXPECT_TRUE(m.engine().log().contains("refused to open address \"file:///etc/passwd\""));
}

// Whatever the build was configured with, its buttons follow it.
TEST(Links, TheBuildsSettingsDecideWhichButtonsShow) {
    Menu m(LinkSettings::ofBuild());
    EXPECT_EQ(m.shown("linkForum"), build_links::communityForumUrl[0] != '\0');
    EXPECT_EQ(m.shown("linkGroup"), build_links::socialGroupUrl[0] != '\0');
    EXPECT_EQ(m.shown("linkOtherGame"), build_links::otherGameStoreUrl[0] != '\0');
    EXPECT_EQ(m.shown("linkExpansion"), build_links::expansionStoreUrl[0] != '\0');
}

// The gamepad cursor, with the platform's placing recorded; a gamepad is
// connected from the start unless a test says otherwise.
class Cursor : public ::testing::Test {
protected:
    explicit Cursor(bool gamepad = true) {
        m.engine().input().setGamepads(gamepad ? 1 : 0);
        AppServices& app = m.engine().app();
        app.onWarpCursor = [this](glm::vec2 p) {
            window.push_back(p);
            return true;
        };
        app.onWarpCursorGlobal = [this](glm::vec2 p) {
            desktop.push_back(p);
            return true;
        };
        m.engine().setScreenSize({1280, 800});
        m.engine().loadScene("StartBall2");  // the kept cursor starts with the first menu load
        cursor = dynamic_cast<CursorControlExample*>(m.object("CursorControl").behaviours().front());
    }
    void stick(float x, float y) {
        m.engine().input().setAxis("LstickHor", x);
        m.engine().input().setAxis("LstickVert", y);
    }

    Menu m{{}, kTitleScene};
    std::vector<glm::vec2> window, desktop;
    CursorControlExample* cursor = nullptr;
};

TEST_F(Cursor, StartsAtItsHomeAndTheStickMovesItFifteenPixelsAFrame) {
    // Window points count from the bottom left; the platform's from the top left.
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0], glm::vec2(960, 800 - 540));
    m.frames(5);  // at rest: not placed at all
    EXPECT_EQ(window.size(), 1u);
    stick(1.0f, 1.0f);  // diagonally; a positive vertical reading lowers it
    m.frames(1);
    EXPECT_EQ(cursor->jumpx, 975.0f);
    EXPECT_EQ(cursor->jumpy, 525.0f);
    EXPECT_EQ(window.back(), glm::vec2(975, 800 - 525));
    stick(-0.5f, 0.0f);
    m.frames(100);  // no bound: it leaves the window
    EXPECT_EQ(cursor->jumpx, 975.0f - 750.0f);
    stick(-1.0f, -1.0f);
    m.frames(40);
    EXPECT_LT(cursor->jumpx, 0.0f);
    EXPECT_GT(cursor->jumpy, 800.0f);
    EXPECT_EQ(window.size(), 142u);
}

// The typed position is the menu's two text fields; its two buttons place the cursor.
TEST_F(Cursor, TypedPositionsPlaceItOnlyWhenBothParse) {
    ASSERT_EQ(cursor->_xPos, &m.object("pointerX"));
    ASSERT_EQ(cursor->_yPos, &m.object("pointerY"));
    m.object("pointerX").ui->text = "12";
    m.object("pointerY").ui->text = "no number";
    m.press("pointerWindow");
    EXPECT_EQ(window.size(), 1u);
    EXPECT_EQ(cursor->_x, 12);
    EXPECT_EQ(cursor->_pos, glm::vec2(960, 540));
    m.object("pointerY").ui->text = " 34 ";
    m.press("pointerWindow");
    EXPECT_EQ(window.back(), glm::vec2(12, 800 - 34));
    m.press("pointerDesktop");
    EXPECT_EQ(desktop, std::vector<glm::vec2>{glm::vec2(12, 34)});
    // The stick carries on from where it had the cursor, not the typed point.
    stick(1.0f, 0.0f);
    m.frames(1);
    EXPECT_EQ(window.back(), glm::vec2(975, 800 - 540));
}

// Without a gamepad the pointer is the mouse's: nothing places it at the
// start or from the stick, and the log says why; the typed position still does.
class CursorWithoutGamepad : public Cursor {
protected:
    CursorWithoutGamepad() : Cursor(false) {}
};

TEST_F(CursorWithoutGamepad, LeavesThePointerAloneUntilOneIsConnected) {
    EXPECT_TRUE(window.empty());
    EXPECT_TRUE(m.engine().log().contains("gamepad cursor: no gamepad connected, the pointer is left where it is"));
    stick(1.0f, 1.0f);
    m.frames(5);
    EXPECT_TRUE(window.empty());
    EXPECT_EQ(cursor->jumpx, 960.0f);
    m.press("pointerWindow");  // the menu's fields start at the cursor's home
    EXPECT_EQ(window, std::vector<glm::vec2>{glm::vec2(960, 800 - 540)});
    m.engine().input().setGamepads(1);  // plugged in: the stick moves it from its home
    m.frames(1);
    EXPECT_EQ(window.back(), glm::vec2(975, 800 - 525));
}

TEST(CursorWithoutPlatform, EveryPlacingFailsIntoTheLog) {
    Log log;
    AppServices app(log);
    EXPECT_FALSE(app.warpCursor({1, 2}, AppServices::CursorSpace::Window));
    EXPECT_FALSE(app.warpCursor({1, 2}, AppServices::CursorSpace::Desktop));
    EXPECT_TRUE(log.contains("cannot place the system cursor in the window here"));
    EXPECT_TRUE(log.contains("cannot place the system cursor on the desktop here"));
}

// The games-service script counts wins on the Classic online board and opens
// the leaderboard screen two seconds after each report.
TEST(LeaderzzReports, CountsOnTheClassicOnlineBoardWithTwoSecondScreens) {
    Menu m;
    GamesService& games = m.engine().games();
    m.frames(90);
    ASSERT_TRUE(games.signedIn());
    auto* leaderzz = dynamic_cast<Leaderzz*>(m.object("leaderzz").behaviours().front());
    leaderzz->call("youwin");
    m.frames(30);
    EXPECT_EQ(games.score(boards::classicOnlineBoard), 1);
    EXPECT_EQ(games.overlayRequests(), 0);
    m.frames(95);
    EXPECT_EQ(games.overlayRequests(), 1);
    Leaderzz::AddScoreToLeaderboard(games, boards::classicOnlineBoard, 5);
    m.frames(20);
    leaderzz->call("getScore");
    m.frames(30);
    EXPECT_EQ(games.score(boards::classicOnlineBoard), 6);
    m.frames(120);
    EXPECT_EQ(games.overlayRequests(), 3);
    EXPECT_FALSE(games.score(boards::classicComputerBoard));
}

}  // namespace
}  // namespace orb
