// Every screen a player meets, drawn by the window's own interface layer in
// its font (with no window: an ImGui context of the test's own), at sizes
// from the smallest the game accepts up: nothing over anything else, all of
// it inside the window, no text under the floor, and nothing over the ball
// but what is meant to be.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <imgui.h>

#include "board/profile.h"
#include "engine/gl/ui.h"
#include "engine/gl/window.h"
#include "engine/raycast.h"
#include "online/lobby.h"
#include "shell/lobby_scene.h"
#include "shell/menu.h"
#include "shell/mode_controller.h"
#include "support/drawn.h"
#include "support/game.h"
#include "support/menu.h"

namespace orb::test {
namespace {

// The interface layer with the game's font, as the window has it.
class Drawer {
public:
    Drawer() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        ui_.emplace(nullptr, gl::UiLayer::kFontFile);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~Drawer() {
        ui_.reset();
        ImGui::DestroyContext();
    }
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // What a frame draws now, and the ball as the active camera shows it.
    Drawing draw(Engine& e) {
        const glm::vec2 size(e.screenSize());
        ImGuiIO& io = ImGui::GetIO();
        // Twice: the leaderboard screen takes its size from the frame before.
        for (int i = 0; i < 2; ++i) {
            io.DisplaySize = ImVec2(size.x, size.y);
            io.DeltaTime = 1.0f / 60.0f;
            io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            ImGui::NewFrame();
            ui_->build({e.scene(), e.keptIfAny()}, size, {&e.games(), e.screenOpened()});
            ImGui::Render();
        }
        Drawing d;
        d.elements = ui_->drawn();
        const Object* camera = e.scene() ? e.scene()->activeCamera() : nullptr;
        const Object* ball = e.scene() ? e.scene()->find("ball") : nullptr;
        if (camera && ball)
            if (auto disc = sphereOnScreen(*camera, camera->worldMatrix(), ball->worldPosition(), 1.0f, size))
                d.ball = BallDisc{disc->centre, disc->radius};
        return d;
    }

private:
    std::optional<gl::UiLayer> ui_;
};

// The smallest window, a phone's shape, old 4:3, and a spread of others:
// near the smallest in each way, square, wide and short, and large.
const std::vector<glm::ivec2>& sizes() {
    static const std::vector<glm::ivec2> all = [] {
        const glm::ivec2 least = kSmallestWindow;
        std::vector<glm::ivec2> s = {least, {400, 800}, {800, 600}, {1280, 800}, {1920, 1080}};
        for (int w : {least.x + 20, 460, 520, 640, 760}) s.push_back({w, least.y});
        for (const glm::ivec2 extra : {glm::ivec2{least.x, 1600}, glm::ivec2{480, 640}, glm::ivec2{600, 700},
                                       glm::ivec2{700, 640}, glm::ivec2{800, 500}, glm::ivec2{900, 700},
                                       glm::ivec2{1024, 768}, glm::ivec2{1366, 768}, glm::ivec2{2560, 1440},
                                       glm::ivec2{3000, least.y}, glm::ivec2{4000, 4000}})
            s.push_back(extra);
        return s;
    }();
    return all;
}

std::string named(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }

class DrawnLayout : public ::testing::Test {
protected:
    LinkSettings links{"https://a.example/", "https://b.example/", "https://c.example/", "https://d.example/"};
    Menu m{links, kTitleScene};
    Drawer drawer;

    DrawnLayout() { registerLobbyScenes(m.engine()); }

    // The screen as it stands, at every size; `also` looks further at each drawing.
    void everySize(const std::string& what, const std::function<void(const Drawing&, glm::ivec2)>& also = {}) {
        for (const glm::ivec2 size : sizes()) {
            m.engine().setScreenSize(size);
            m.frames(1);  // laid out for the size
            const Drawing d = drawer.draw(m.engine());
            std::string faults;
            for (const std::string& f : layoutFaults(d, glm::vec2(size))) faults += "\n  " + f;
            EXPECT_TRUE(faults.empty()) << what << " at " << named(size) << ":" << faults;
            if (also) also(d, size);
        }
    }
    // A panel opened over others, at every size: its elements drawn after
    // everything else, and none of them at fault (what lies under it may
    // lie partly under it).
    void onTopAtEverySize(const std::string& what, const std::set<std::string>& panel) {
        for (const glm::ivec2 size : sizes()) {
            m.engine().setScreenSize(size);
            m.frames(1);
            const Drawing d = drawer.draw(m.engine());
            std::string faults;
            for (const std::string& f : layoutFaults(d, glm::vec2(size)))
                if (panel.count(f.substr(0, f.find(' ')))) faults += "\n  " + f;
            EXPECT_TRUE(faults.empty()) << what << " at " << named(size) << ":" << faults;
            size_t first = d.elements.size();
            for (size_t i = 0; i < d.elements.size(); ++i)
                if (panel.count(d.elements[i].name)) first = std::min(first, i);
            ASSERT_LT(first, d.elements.size()) << what << " at " << named(size);
            for (size_t i = first; i < d.elements.size(); ++i)
                EXPECT_TRUE(panel.count(d.elements[i].name)) << d.elements[i].name << " over " << what << " at "
                                                             << named(size);
        }
    }
    ModeController& controller() {
        for (Behaviour* b : m.engine().scene()->behaviours())
            if (auto* mc = dynamic_cast<ModeController*>(b)) return *mc;
        throw std::runtime_error("no game");
    }
};

TEST_F(DrawnLayout, TheTitleTheMainMenuAndTheMenuPanelWithEveryPage) {
    everySize("the title screen");
    m.press("startButton");
    m.frames(2);
    everySize("the main menu", [](const Drawing& d, glm::ivec2 size) {
        // The start buttons' text at one size.
        std::vector<float> heights;
        for (const char* b : {"startgame5", "startgame6", "startAlone1", "startAlone2", "startgame1", "startgame2"})
            if (const gl::DrawnElement* e = drawnElement(d, b)) heights.push_back(e->textPixels);
        ASSERT_EQ(heights.size(), 6u) << named(size);
        for (float h : heights) EXPECT_NEAR(h, heights.front(), 0.01f) << named(size);
    });
    m.press("menuButton");
    everySize("the menu panel");
    const std::pair<const char*, const char*> pages[] = {
        {"menuRules", "the rules"},        {"rulesTabPoles", "the poles"},   {"menuNotes", "the notes"},
        {"notesTabForever", "Infinity"},   {"menuCredits", "the credits"},   {"creditsTabRuntime", "the runtime"},
        {"creditsTabLoaded", "the libraries loaded with them"},             {"menuLeaders", "leaderboard 1"},
        {"leaderTab1_2", "leaderboard 2"}, {"leaderTab2_3", "leaderboard 3"}, {"leaderTab3_4", "leaderboard 4"},
        {"menuPieces", "the pieces"},
    };
    for (const auto& [button, what] : pages) {
        m.press(button);
        everySize(what);
    }
    for (const char* kind : {"queen", "rook", "bishop", "knight", "pawn", "delegate", "ninja", "ghost", "matador",
                             "jester", "genie", "king"}) {
        m.press(std::string(kind) + "Button");
        everySize(std::string("the page of the ") + kind);
    }
    m.press("menuHighlight");
    m.press("menuViewButtons");
    m.press("menuViewButtons");  // "Touch Swipe"
    everySize("the switches");
    m.press("menuExit");
    everySize("the exit question");
    m.press("sureNo");
    m.press("menuClose");
    m.press("startgame1");
    m.frames(2);
    everySize("the lobby", [](const Drawing& d, glm::ivec2 size) {
        for (const char* name : {"hostPort", "hostButton", "joinAddress", "joinPort", "joinButton", "lobbyStatus"})
            EXPECT_NE(drawnElement(d, name), nullptr) << name << " at " << named(size);
    });
}

TEST_F(DrawnLayout, AGameItsHelpItsMenuPanelAndItsEndWithTheLeaderboardScreen) {
    m.press("startButton");
    m.press("startgame5");
    m.frames(75);  // the signs show after a second
    everySize("a game", [](const Drawing& d, glm::ivec2 size) {
        EXPECT_NE(drawnElement(d, "GO"), nullptr) << named(size);
        EXPECT_NE(drawnElement(d, "youWhite"), nullptr) << named(size);
        EXPECT_TRUE(d.ball) << named(size);
    });
    m.press("infoButton");
    everySize("the help page");
    m.press("infoClose");
    m.press("menuButton");
    everySize("the menu panel over a game");
    m.press("menuClose");
    win(controller().state());
    m.frames(7 * 60);  // the leaderboard screen opens 6 s after the win
    ASSERT_TRUE(m.engine().games().overlayVisible());
    everySize("the end of the game with the leaderboard screen", [](const Drawing& d, glm::ivec2 size) {
        for (const char* shown : {"WIN", "GameOver", "gameOverNew", "gameOverMain", "leaderboardScreen", "menuButton"})
            EXPECT_NE(drawnElement(d, shown), nullptr) << shown << " at " << named(size);
        // In the middle of the window's width, as the banner and the end panel are.
        if (const gl::DrawnElement* screen = drawnElement(d, "leaderboardScreen")) {
            EXPECT_NEAR(screen->rect.x + 0.5f * screen->rect.z, 0.5f * static_cast<float>(size.x), 2.0f) << named(size);
        }
    });
    // Each panel opened over the screen stands over it, whole.
    m.press("infoButton");
    onTopAtEverySize("the help over the leaderboard screen", {"infoScreen", "infoText", "infoClose"});
    m.press("infoClose");
    m.press("menuButton");
    std::set<std::string> menuPanel;
    for (const auto& o : m.engine().kept().objects())
        for (const Object* p = o.get(); p; p = p->parent())
            if (p->name() == "Menushit") menuPanel.insert(o->name());
    onTopAtEverySize("the menu panel over the leaderboard screen", menuPanel);
    m.press("menuExit");
    onTopAtEverySize("the exit question over the menu panel and the leaderboard screen",
                     {"Sure", "sureBox", "sureText", "sureYes", "sureNo"});
}

// When the other device has gone, "Player Disconnected" fits its clock box,
// and an open menu panel stands over the box.
TEST_F(DrawnLayout, TheDisconnectInItsClockBoxAndTheMenuPanelOverIt) {
    m.press("startButton");
    m.menu().launchNow(1, std::string(profiles::gamestart.sceneName));
    m.frames(75);
    // The online layer destroys the game's controller when the other device leaves.
    m.engine().scene()->destroy(*m.engine().scene()->find("GameController"));
    m.frames(75);
    everySize("a game whose other device has gone", [](const Drawing& d, glm::ivec2 size) {
        const gl::DrawnElement* clock = drawnElement(d, "whosturn");
        ASSERT_NE(clock, nullptr) << named(size);
        EXPECT_GT(clock->textBox.w, 1.5f * clock->textPixels) << "two lines at " << named(size);
    });
    m.press("menuButton");
    everySize("the menu panel over it", [](const Drawing& d, glm::ivec2 size) {
        const auto& all = d.elements;
        const auto clock = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.name == "whosturn"; });
        const auto panel = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.name == "Menushit"; });
        ASSERT_TRUE(clock != all.end() && panel != all.end()) << named(size);
        EXPECT_LT(clock - all.begin(), panel - all.begin()) << "drawn under the panel at " << named(size);
        EXPECT_TRUE(drawn_detail::contains(panel->rect, clock->rect)) << named(size);
    });
}

}  // namespace
}  // namespace orb::test
