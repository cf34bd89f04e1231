#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <imgui.h>

#include "engine/engine.h"
#include "engine/gl/ui.h"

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

}  // namespace
}  // namespace orb::gl

namespace orb::gl {
namespace {

// The interface draws in the installed TrueType font, and in the built-in one,
// with a line in the log saying so, when the font file is missing.
TEST(InterfaceFont, TheTrueTypeFontOrTheBuiltInOneWithAReason) {
    for (const char* file : {UiLayer::kFontFile, "/nonexistent/font.ttf"}) {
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
