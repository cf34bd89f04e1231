#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/engine.h"
#include "engine/games.h"
#include "engine/log.h"
#include "engine/gl/ui.h"
#include "engine/mesh.h"
#include "engine/ui_text.h"
#include "support/score_lock.h"
#include "support/score_read.h"
#include "support/scratch.h"

namespace orb::gl {
namespace {

// Runs the interface through a real ImGui context with no renderer: the
// pointer is placed and pressed as the platform backend would.
class Interface : public ::testing::Test {
protected:
    static constexpr float kWidth = 800.0f, kHeight = 600.0f;

    Interface() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        ui.emplace();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        engine.registerScene("t", [](Scene&) {});
        engine.loadScene("t");
    }
    ~Interface() override {
        ui.reset();
        ImGui::DestroyContext();
    }

    Object& button(const std::string& name, glm::vec4 rect, Object* parent = nullptr) {
        Object& o = scene().create(name, parent);
        UiElement e;
        e.kind = UiElement::Kind::Button;
        e.rect = rect;
        e.onClick = [this, name] { calls.push_back(name + " click"); };
        o.ui = e;
        return o;
    }
    Object& panel(const std::string& name, glm::vec4 rect) {
        Object& o = scene().create(name);
        UiElement e;
        e.kind = UiElement::Kind::Panel;
        e.rect = rect;
        o.ui = e;
        return o;
    }
    Scene& scene() { return *engine.scene(); }
    Object& label(const std::string& name, const std::string& text, glm::vec4 rect, float scale = 1.0f) {
        Object& o = scene().create(name);
        o.ui = UiElement{};
        o.ui->text = text;
        o.ui->rect = rect;
        o.ui->textScale = scale;
        return o;
    }

    // One frame with the pointer at a point in screen fractions.
    void frame(glm::vec2 at, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = ImVec2(at.x * kWidth, at.y * kHeight);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        ui->build(engine.scene(), {kWidth, kHeight});
        ImGui::Render();
        ui->runCallbacks();
    }
    void click(glm::vec2 at) {
        frame(at, false);
        frame(at, true);
        frame(at, false);
    }

    Engine engine{EngineOptions{1, true, false, {}}};
    std::optional<UiLayer> ui;
    std::vector<std::string> calls;
};

TEST_F(Interface, ButtonCallsOnClickWhenReleasedOverIt) {
    button("b", {0.1f, 0.1f, 0.2f, 0.1f});
    frame({0.2f, 0.15f}, false);
    frame({0.2f, 0.15f}, true);
    EXPECT_TRUE(calls.empty());
    frame({0.2f, 0.15f}, false);
    EXPECT_EQ(calls, std::vector<std::string>{"b click"});
}

TEST_F(Interface, HeldButtonReportsPressAndRelease) {
    Object& b = button("b", {0.1f, 0.1f, 0.2f, 0.1f});
    b.ui->onPress = [this] { calls.push_back("press"); };
    b.ui->onRelease = [this] { calls.push_back("release"); };
    frame({0.2f, 0.15f}, false);
    frame({0.2f, 0.15f}, true);
    EXPECT_EQ(calls, std::vector<std::string>{"press"});
    frame({0.2f, 0.15f}, true);
    frame({0.2f, 0.15f}, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "b click", "release"}));
}

TEST_F(Interface, LaterElementsLieOnTopAndTakeTheClick) {
    button("under", {0.1f, 0.1f, 0.4f, 0.4f});
    button("over", {0.2f, 0.2f, 0.2f, 0.2f});
    click({0.3f, 0.3f});
    click({0.15f, 0.15f});
    EXPECT_EQ(calls, (std::vector<std::string>{"over click", "under click"}));
}

// The stacking follows the scene's creation order even when the earlier
// element first shows up later.
TEST_F(Interface, StackingFollowsCreationOrderNotFirstAppearance) {
    Object& under = button("under", {0.1f, 0.1f, 0.4f, 0.4f});
    button("over", {0.2f, 0.2f, 0.2f, 0.2f});
    under.setActive(false);
    frame({0.3f, 0.3f}, false);
    under.setActive(true);
    click({0.3f, 0.3f});
    EXPECT_EQ(calls, std::vector<std::string>{"over click"});
}

// A panel in a higher stack lies over every element of a lower one, in the
// same scene or in a scene drawn after it, and takes the click for its
// children; the record's layers rise in drawing order.
TEST_F(Interface, AHigherStackLiesOverEveryLowerOneWhateverSceneHoldsIt) {
    Object& high = panel("high", {0.1f, 0.1f, 0.4f, 0.4f});
    high.ui->stack = 2;
    button("highChild", {0.2f, 0.2f, 0.2f, 0.2f}, &high);
    button("later", {0.2f, 0.2f, 0.1f, 0.1f});  // same scene, created after it
    Scene& kept = engine.kept();
    for (const char* name : {"keptPlain", "middle"}) {
        Object& o = kept.create(name);
        o.ui = UiElement{};
        o.ui->kind = UiElement::Kind::Button;
        o.ui->rect = {0.25f, 0.25f, 0.1f, 0.1f};
        o.ui->onClick = [this, name] { calls.push_back(std::string(name) + " click"); };
    }
    kept.find("middle")->ui->stack = 1;
    ImGuiIO& io = ImGui::GetIO();
    for (const bool down : {false, true, false}) {
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = ImVec2(0.28f * kWidth, 0.28f * kHeight);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        ui->build({engine.scene(), &kept}, {kWidth, kHeight});
        ImGui::Render();
        ui->runCallbacks();
    }
    EXPECT_EQ(calls, std::vector<std::string>{"highChild click"});
    std::vector<std::pair<std::string, int>> order;
    for (const DrawnElement& e : ui->drawn()) order.emplace_back(e.name, e.layer);
    const std::vector<std::pair<std::string, int>> expected = {
        {"later", 0}, {"keptPlain", 1}, {"middle", 2}, {"high", 3}, {"highChild", 3}};
    EXPECT_EQ(order, expected);
}

// In a stack the panels stand in the order they were last opened (shown
// again while shown, one keeps its place), whatever scene holds them and in
// whatever order they were made, and the one on top takes the click; the leaderboard screen stands among those of its stack by
// when it opened, and a lower stack's panel, opened after all of them, under
// them.
TEST_F(Interface, InAStackThePanelOpenedLastStandsOnTopTheLeaderboardScreenAmongThem) {
    Scene& kept = engine.kept();
    auto panelIn = [this](Scene& s, const std::string& name, int stack) -> Object& {
        Object& p = s.create(name);
        p.ui = UiElement{};
        p.ui->kind = UiElement::Kind::Panel;
        p.ui->rect = {0.0f, 0.0f, 1.0f, 1.0f};
        p.ui->stack = stack;
        Object& b = s.create(name + "Button", &p);
        b.ui = UiElement{};
        b.ui->kind = UiElement::Kind::Button;
        b.ui->rect = {0.1f, 0.6f, 0.2f, 0.2f};
        b.ui->onClick = [this, name] { calls.push_back(name + " click"); };
        p.setActive(false);
        return p;
    };
    Object& made1 = panelIn(scene(), "made1", kScreenStack);
    Object& made2 = panelIn(kept, "made2", kScreenStack);
    Object& lower = panelIn(scene(), "lower", kScreenStack - 1);
    GamesService& games = engine.games();
    ImGuiIO& io = ImGui::GetIO();
    // The panels, bottom first, one a layer (a panel's button in its layer).
    auto order = [&](glm::vec2 click) {
        for (const bool down : {false, true, false}) {
            io.DeltaTime = 1.0f / 60.0f;
            io.MousePos = ImVec2(click.x * kWidth, click.y * kHeight);
            io.MouseDown[0] = down;
            ImGui::NewFrame();
            ui->build({engine.scene(), &kept}, {kWidth, kHeight}, {&games, engine.screenOpened()});
            ImGui::Render();
            ui->runCallbacks();
        }
        std::string names;
        int layer = -1;
        for (const DrawnElement& e : ui->drawn())
            if (e.layer != layer) {
                names += (names.empty() ? "" : " ") + e.name;
                layer = e.layer;
            }
        return names;
    };
    // The engine sees the screen open in its next frame.
    auto openScreen = [&] {
        games.showLeaderboard();
        engine.frame(1.0 / 60.0);
    };
    made2.setActive(true);
    openScreen();
    made1.setActive(true);
    lower.setActive(true);
    EXPECT_EQ(order({0.2f, 0.7f}), "lower made2 leaderboardScreen made1");
    made2.setActive(false);
    made2.setActive(true);
    made1.setActive(true);  // shown already: it keeps its place
    EXPECT_EQ(order({0.2f, 0.7f}), "lower leaderboardScreen made1 made2");
    games.closeOverlay();
    engine.frame(1.0 / 60.0);
    openScreen();
    EXPECT_EQ(order({0.2f, 0.7f}), "lower made1 made2 leaderboardScreen");
    EXPECT_EQ(calls, (std::vector<std::string>{"made1 click", "made2 click", "made2 click"}));
    // A click on the screen over the buttons reaches none of them.
    glm::vec4 screen{0.0f};
    for (const DrawnElement& e : ui->drawn())
        if (e.name == "leaderboardScreen") screen = e.rect;
    for (Object* o : {scene().find("made1Button"), kept.find("made2Button")})
        o->ui->rect = glm::vec4(screen.x / kWidth, screen.y / kHeight, screen.z / kWidth, screen.w / kHeight);
    order({(screen.x + 0.5f * screen.z) / kWidth, (screen.y + 0.5f * screen.w) / kHeight});
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Interface, APanelShieldsWhatWasCreatedBeforeIt) {
    button("under", {0.1f, 0.1f, 0.4f, 0.4f});
    panel("cover", {0.0f, 0.0f, 0.5f, 0.5f});
    click({0.3f, 0.3f});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Interface, ChildrenOfAnInactivePanelAreNeitherShownNorClickable) {
    Object& p = panel("p", {0.0f, 0.0f, 0.5f, 0.5f});
    button("child", {0.1f, 0.1f, 0.2f, 0.2f}, &p);
    p.setActive(false);
    click({0.2f, 0.2f});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ui->covers({0.2f, 0.2f}));
    p.setActive(true);
    click({0.2f, 0.2f});
    EXPECT_EQ(calls, std::vector<std::string>{"child click"});
}

TEST_F(Interface, PanelsAndButtonsCoverThePointerButLabelsDoNot) {
    panel("p", {0.0f, 0.0f, 0.2f, 0.2f});
    button("b", {0.5f, 0.5f, 0.1f, 0.1f});
    Object& label = scene().create("l");
    label.ui = UiElement{};
    label.ui->rect = {0.7f, 0.7f, 0.2f, 0.2f};
    label.ui->text = "hello";
    frame({0.9f, 0.9f}, false);
    EXPECT_TRUE(ui->covers({0.1f, 0.1f}));
    EXPECT_TRUE(ui->covers({0.55f, 0.55f}));
    EXPECT_FALSE(ui->covers({0.8f, 0.8f}));
    EXPECT_FALSE(ui->covers({0.4f, 0.4f}));
}

// A click handler that removes its own button runs after the interface has
// been walked, so nothing is used after it is gone.
TEST_F(Interface, AButtonMayDestroyItselfWhenClicked) {
    Object& b = button("b", {0.1f, 0.1f, 0.2f, 0.1f});
    b.ui->onClick = [this, &b] {
        scene().destroy(b);
        calls.push_back("gone");
    };
    click({0.2f, 0.15f});
    frame({0.2f, 0.15f}, false);
    EXPECT_EQ(calls, std::vector<std::string>{"gone"});
    EXPECT_EQ(scene().find("b"), nullptr);
}

// The corners of everything the last frame drew, in pixels; empty when it drew nothing.
struct Drawn {
    glm::vec2 low{1e9f}, high{-1e9f};
    int vertices = 0;
};
Drawn drawn() {
    Drawn d;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; data && i < data->CmdListsCount; ++i)
        for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) {
            d.low = glm::min(d.low, glm::vec2(v.pos.x, v.pos.y));
            d.high = glm::max(d.high, glm::vec2(v.pos.x, v.pos.y));
            ++d.vertices;
        }
    return d;
}

// Text too large for its rect is drawn smaller, inside it, and broken at its
// spaces where it is still too wide at the least readable size; text that
// fits keeps its size.
TEST_F(Interface, TextStaysInsideItsRect) {
    struct Case {
        const char* text;
        glm::vec4 rect;
        float scale;
    };
    const Case cases[] = {
        {"a line far too long for a rect this narrow, drawn smaller", {0.4f, 0.4f, 0.1f, 0.1f}, 2.0f},
        {"three\nlines\nin a flat rect", {0.1f, 0.1f, 0.5f, 0.08f}, 2.0f},
        {"Player \n Disconnected", {0.4f, 0.0f, 0.2f, 0.066f}, 1.5f},
    };
    for (const Case& c : cases) {
        Object& o = label("label", c.text, c.rect, c.scale);
        frame({0.0f, 0.0f}, false);
        const Drawn d = drawn();
        ASSERT_GT(d.vertices, 0) << c.text;
        EXPECT_GE(d.low.x, c.rect.x * kWidth - 1.0f) << c.text;
        EXPECT_GE(d.low.y, c.rect.y * kHeight - 1.0f) << c.text;
        EXPECT_LE(d.high.x, (c.rect.x + c.rect.z) * kWidth + 1.0f) << c.text;
        EXPECT_LE(d.high.y, (c.rect.y + c.rect.w) * kHeight + 1.0f) << c.text;
        scene().destroy(o);
    }
    // No text is drawn smaller than 12 pixels: three lines in a rect too flat
    // for them stand over it, centred on it, rather than shrink below that.
    Object& flat = label("flat", "three\nlines\nin a flat rect", {0.1f, 0.1f, 0.5f, 0.04f}, 2.0f);
    frame({0.0f, 0.0f}, false);
    const Drawn tall = drawn();
    EXPECT_GT(tall.high.y - tall.low.y, 2.0f * 12.0f);
    EXPECT_NEAR(0.5f * (tall.low.y + tall.high.y), 0.12f * kHeight, 6.0f);
    scene().destroy(flat);
    // Short text in a roomy rect keeps its height: 13 points on 720 at scale 1.
    label("roomy", "Hi", {0.1f, 0.1f, 0.8f, 0.8f}, 2.0f);
    frame({0.0f, 0.0f}, false);
    EXPECT_GT(drawn().high.y - drawn().low.y, 0.5f * 2.0f * 13.0f * kHeight / 720.0f);
}

// What the layer records of the text it draws: the size it takes, never
// under the floor even where the window's scale asks for less; a paragraph
// too wide for its rect broken into lines at the size asked for, rather than
// drawn much smaller on one; a short line a little too wide drawn a little
// smaller, whole; the blanks at a line's ends left out.
TEST_F(Interface, TheRecordSaysWhatSizeAndWhereTheTextIsDrawn) {
    struct Case {
        const char* text;
        glm::vec4 rect;
        float scale;
        float pixels;  // the size it is drawn at (0: less than asked for, more than the floor)
        int lines;
    };
    const float unit = 13.0f * kHeight / 720.0f;  // scale 1 on this window
    const std::string paragraph =
        "White moves first; then the sides take turns, one move each, and a piece that runs off a polar row "
        "carries on over the pole to the far side of the ball.";
    const Case cases[] = {
        {"tiny", {0.1f, 0.1f, 0.5f, 0.5f}, 0.4f, 12.0f, 1},
        {paragraph.c_str(), {0.1f, 0.1f, 0.5f, 0.5f}, 1.5f, 1.5f * unit, 0},
        {"Infinity against the computer", {0.1f, 0.1f, 0.25f, 0.08f}, 1.6f, 0.0f, 1},
        {"  Player \n Disconnected ", {0.4f, 0.0f, 0.2f, 0.066f}, 1.5f, 1.5f * unit, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Object& o = label("label", c.text, c.rect, c.scale);
        frame({0.0f, 0.0f}, false);
        ASSERT_EQ(ui->drawn().size(), 1u);
        const DrawnElement& d = ui->drawn().front();
        EXPECT_EQ(d.name, "label");
        EXPECT_EQ(d.kind, "label");
        EXPECT_TRUE(d.textFits);
        if (c.pixels > 0.0f) {
            EXPECT_NEAR(d.textPixels, c.pixels, 0.01f);
        } else {
            EXPECT_LT(d.textPixels, c.scale * unit);
            EXPECT_GT(d.textPixels, 0.8f * c.scale * unit);
        }
        const int lines = static_cast<int>(std::lround(d.textBox.w / d.textPixels));
        if (c.lines > 0) EXPECT_EQ(lines, c.lines);
        else EXPECT_GT(lines, 2);
        // Centred in the rect, and inside it.
        EXPECT_NEAR(d.textBox.x + 0.5f * d.textBox.z, (c.rect.x + 0.5f * c.rect.z) * kWidth, 0.5f);
        const Drawn drawnText = drawn();
        EXPECT_GE(drawnText.low.x, d.rect.x - 1.0f);
        EXPECT_LE(drawnText.high.x, d.rect.x + d.rect.z + 1.0f);
        scene().destroy(o);
    }
    // The blanks round the disconnect's lines take no room: it stands as the text without them.
    std::vector<glm::vec4> boxes;
    for (const char* text : {" Player \n Disconnected", "Player\nDisconnected"}) {
        Object& o = label("clock", text, {0.4f, 0.0f, 0.2f, 0.066f}, 1.5f);
        frame({0.0f, 0.0f}, false);
        boxes.push_back(ui->drawn().front().textBox);
        scene().destroy(o);
    }
    EXPECT_EQ(boxes[0], boxes[1]);
}

// A label's fill is drawn behind its text only, and never takes the pointer.
TEST_F(Interface, ALabelsFillGoesWithItsText) {
    Object& o = scene().create("band");
    o.ui = UiElement{};
    o.ui->rect = {0.2f, 0.2f, 0.4f, 0.1f};
    o.ui->background = {0.0f, 0.0f, 0.0f, 0.8f};
    frame({0.3f, 0.25f}, false);
    EXPECT_EQ(drawn().vertices, 0);  // no text: nothing
    o.ui->text = "hint";
    frame({0.3f, 0.25f}, false);
    const Drawn d = drawn();
    EXPECT_NEAR(d.low.x, 0.2f * kWidth, 1.0f);  // the fill spans the rect
    EXPECT_NEAR(d.high.x, 0.6f * kWidth, 1.0f);
    EXPECT_FALSE(ui->covers({0.3f, 0.25f}));
    EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
}

// A model draws the triangles of its mesh that face the viewer, fitted into
// its rect; a mesh the library lacks draws nothing, and a model never takes
// the pointer.
TEST_F(Interface, AModelFillsItsRectWithTheFacesTowardTheViewer) {
    // A panel twice as tall as it is wide, standing upright (+z up), facing the viewer (-y) on one side only.
    Mesh upright;
    upright.positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 2}, {-0.5f, 0, 2}};
    upright.normals.assign(4, glm::vec3(0, -1, 0));
    upright.indices = {0, 1, 2, 0, 2, 3};
    engine.meshes().add("upright", upright);
    Object& o = scene().create("model");
    o.ui = UiElement{};
    o.ui->kind = UiElement::Kind::Model;
    o.ui->rect = {0.5f, 0.2f, 0.2f, 0.4f};
    o.ui->mesh = "upright";
    frame({0.6f, 0.4f}, false);
    Drawn d = drawn();
    EXPECT_EQ(d.vertices, 6);
    EXPECT_GE(d.low.x, 0.5f * kWidth);
    EXPECT_LE(d.high.x, 0.7f * kWidth);
    EXPECT_GE(d.low.y, 0.2f * kHeight);
    EXPECT_LE(d.high.y, 0.6f * kHeight);
    EXPECT_GT(d.high.y - d.low.y, 0.8f * 0.4f * kHeight);  // the taller side nearly fills the rect
    EXPECT_FALSE(ui->covers({0.6f, 0.4f}));
    o.ui->modelTurn = {0.0f, 180.0f};  // its back to the viewer: culled
    frame({0.6f, 0.4f}, false);
    EXPECT_EQ(drawn().vertices, 0);
    o.ui->mesh = "no such mesh";
    frame({0.6f, 0.4f}, false);
    EXPECT_EQ(drawn().vertices, 0);
}

}  // namespace
}  // namespace orb::gl

namespace orb::gl {
namespace {

// The interface draws in the installed TrueType font, and in the built-in one,
// with a line in the log saying so, when the font file is missing.
// With a win waiting (another game holds the score file), the leaderboard
// screen stands at the top of the first band it fits, fills a later band
// where the first is too low, and where none has room for it the record
// says its text runs over.
TEST_F(Interface, TheLeaderboardScreenTakesTheFirstBandItFitsAndSaysWhereItFitsNone) {
    test::Scratch home("orb_ui_leaderboard");
    const std::string file = home.path("scores");
    test::LockHolder other(file);
    ASSERT_TRUE(other.held());
    Log log;
    GamesService games(log, file);
    for (const char* board : {"Infinity against the computer", "Classic against the computer", "Infinity online",
                              "Classic online"})
        games.registerBoard(std::string("board.") + board, board);
    games.setLatency(0);
    games.initialise();
    games.activate();
    games.signIn({});
    ASSERT_TRUE(test::scoresRead(games));
    games.reportScore(1, "board.Infinity online", {});
    games.pump(0);
    ASSERT_FALSE(games.waitingLine().empty());
    games.showLeaderboard();
    games.pump(0);
    ASSERT_TRUE(games.overlayVisible());
    using Area = GamesService::Area;
    struct Case {
        const char* name;
        std::vector<Area> bands;  // screen fractions
        std::optional<size_t> standsIn;  // the band it stands in, filling it where it is not the first
    };
    const Area roomy{0.1f, 0.05f, 0.8f, 0.6f}, low{0.1f, 0.05f, 0.8f, 0.1f}, below{0.05f, 0.3f, 0.9f, 0.65f};
    const Case cases[] = {
        {"the first band has room", {roomy, below}, 0},
        {"only the second has", {low, below}, 1},
        {"none has", {low, low}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        games.setOverlayAreas(c.bands);
        for (int frame = 0; frame < 2; ++frame) {  // ImGui sizes a table's columns on its first frame
            ImGui::NewFrame();
            ui->build(engine.scene(), {kWidth, kHeight}, {&games, 1});
            ImGui::Render();
        }
        const DrawnElement* screen = nullptr;
        for (const DrawnElement& e : ui->drawn())
            if (e.name == "leaderboardScreen") screen = &e;
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->textFits, c.standsIn.has_value());
        if (!c.standsIn) continue;
        const Area& a = c.bands[*c.standsIn];
        const glm::vec4 band(a[0] * kWidth, a[1] * kHeight, a[2] * kWidth, a[3] * kHeight);
        EXPECT_NEAR(screen->rect.y, band.y, 1.0f);
        EXPECT_LE(screen->rect.y + screen->rect.w, band.y + band.w + 1.0f);
        if (*c.standsIn > 0) {
            EXPECT_NEAR(screen->rect.x, band.x, 1.0f);
            EXPECT_NEAR(screen->rect.z, band.z, 1.0f);
            EXPECT_NEAR(screen->rect.w, band.w, 1.0f);
        }
        EXPECT_GE(screen->textBox.w + 2.0f, screen->textPixels * 8.0f) << "the boards and the note";
        EXPECT_LE(screen->textBox.y + screen->textBox.w, screen->rect.y + screen->rect.w + 0.5f);
    }
    EXPECT_EQ(other.release(), 0);
}

TEST(InterfaceFont, TheTrueTypeFontOrTheBuiltInOneWithAReason) {
    const test::Scratch scratch("orb_font");
    const std::string absent = scratch.path("absent/font.ttf");
    for (const char* file : {UiLayer::kFontFile, absent.c_str()}) {
        ImGui::CreateContext();
        Log log;
        {
            UiLayer ui(&log, file);
            const bool installed = std::string(file) == UiLayer::kFontFile;
            EXPECT_EQ(ui.trueType(), installed) << file;
            EXPECT_TRUE(log.contains(installed ? std::string("interface font: ") + file
                                               : std::string("no TrueType font at ") + file))
                << file;
            unsigned char* pixels = nullptr;
            int w = 0, h = 0;
            ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
            EXPECT_NE(pixels, nullptr);
        }
        ImGui::DestroyContext();
    }
}

}  // namespace
}  // namespace orb::gl
