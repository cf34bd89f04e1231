// Every on-screen element of every scene lies inside the window, at the
// sizes a player's window takes; the ball fits it and the view pads keep
// their size and their distance from the ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "board/profile.h"
#include "online/lobby.h"
#include "shell/lobby_scene.h"
#include "shell/menu.h"
#include "shell/menu_scene.h"
#include "shell/models.h"
#include "shell/screen_layout.h"
#include "shell/view_controls.h"
#include "support/game.h"
#include "support/menu.h"

namespace orb {
namespace {

// The number of elements looked at.
int expectInside(const Scene& scene, const std::string& loaded) {
    constexpr float kSlack = 1e-4f;
    int seen = 0;
    for (const auto& o : scene.objects()) {
        if (!o->ui) continue;
        ++seen;
        const glm::vec4 r = o->ui->rect;
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.z <= 1.0f + kSlack && r.y + r.w <= 1.0f + kSlack)
            << o->name() << " in " << loaded << ": " << r.x << " " << r.y << " " << r.z << " " << r.w;
    }
    return seen;
}

// The window sizes a player's window is tried at: tall, old 4:3, the
// desktop test's and full HD.
constexpr glm::ivec2 kSizes[] = {{400, 800}, {800, 600}, {1126, 704}, {1920, 1080}};

TEST(Layout, EveryElementOfEverySceneLiesInsideTheWindow) {
    test::Menu m;
    registerLobbyScenes(m.engine());
    std::vector<std::string> scenes = {kTitleScene, kMenuOpeningScene, MenuLogic::kMenuScene};
    for (const Profile* p : {&profiles::gamestart, &profiles::infinityOnline}) scenes.push_back(online::lobbySceneOf(*p));
    for (int i = 0; i < kProfileCount; ++i) scenes.emplace_back(allProfiles()[i]->sceneName);
    for (const glm::ivec2 size : kSizes) {
        m.engine().setScreenSize(size);
        for (const std::string& name : scenes) {
            ASSERT_TRUE(m.engine().loadScene(name)) << name;
            m.frames(1);  // the view pads laid out for the size
            const std::string at = name + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
            EXPECT_GT(expectInside(*m.engine().scene(), at) + expectInside(m.engine().kept(), at), 10) << at;
        }
    }
}

// The ball as the camera at its home shows it: its centre and radius in pixels.
struct Disc {
    glm::vec2 centre;
    float radius;
};
Disc ballOnScreen(Engine& e) {
    const Object& camera = *e.scene()->activeCamera();
    const glm::vec2 size = e.screenSize();
    auto pixel = [&](glm::vec3 world) {
        const glm::vec4 clip = projectionMatrix(camera, size.x / size.y) * viewMatrix(camera) * glm::vec4(world, 1.0f);
        return glm::vec2((clip.x / clip.w + 1.0f) * 0.5f * size.x, (1.0f - clip.y / clip.w) * 0.5f * size.y);
    };
    // The rays from the camera that touch the ball meet the plane through
    // its centre at this distance from it.
    const float distance = glm::length(camera.worldPosition());
    const float reach = distance * std::tan(std::asin(ball::kRadius / distance));
    const glm::vec2 centre = pixel(glm::vec3(0.0f));
    const float across = glm::length(pixel({reach, 0.0f, 0.0f}) - centre), up = glm::length(pixel({0.0f, reach, 0.0f}) - centre);
    EXPECT_NEAR(across, up, 1.0f);  // a disc, not an ellipse
    return {centre, std::max(across, up)};
}

// At each size the whole ball lies inside the window with a margin of at
// least 5% of its narrower side; the view buttons keep at least a
// fingertip's size; from 800x600 up the pads stand clear of the ball.
TEST(Layout, TheWholeBallFitsTheWindowAndThePadsStandClearOfIt) {
    for (const Profile* p : {&profiles::singlePlayer, &profiles::aloneInfinity}) {
        test::Game g(*p);
        for (const glm::ivec2 size : kSizes) {
            const std::string at = std::string(p->name) + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
            g.engine().setScreenSize(size);
            g.frames(1);
            const Disc ball = ballOnScreen(g.engine());
            const float margin = 0.05f * static_cast<float>(std::min(size.x, size.y));
            EXPECT_GE(ball.centre.x - ball.radius, margin) << at;
            EXPECT_GE(ball.centre.y - ball.radius, margin) << at;
            EXPECT_LE(ball.centre.x + ball.radius, static_cast<float>(size.x) - margin) << at;
            EXPECT_LE(ball.centre.y + ball.radius, static_cast<float>(size.y) - margin) << at;
            const glm::vec2 pixels(size);
            for (const char* button : {"spinLeft", "turnDown", "zoomIn", "camDown"}) {
                const glm::vec4 r = g.object(button).ui->rect;
                EXPECT_GE(r.z * pixels.x, 36.0f) << at << " " << button;
                EXPECT_GE(r.w * pixels.y, 36.0f) << at << " " << button;
                EXPECT_LE(r.y + r.w, 1.0f) << at << " " << button;
            }
            if (size.x < 800) continue;
            const PadPlace pads = padPlace(pixels);
            for (const glm::vec4& pad : {pads.ball, pads.camera}) {
                // The pad with its caption, in pixels; its point nearest the ball's centre.
                const glm::vec2 low = glm::vec2(pad.x, pad.y - pads.caption) * pixels;
                const glm::vec2 high = glm::vec2(pad.x + pad.z, pad.y + pad.w) * pixels;
                const glm::vec2 nearest = glm::clamp(ball.centre, low, high);
                EXPECT_GT(glm::length(nearest - ball.centre), ball.radius) << at;
            }
        }
    }
}

// The ball stays at home's middle where an obstacle near its edge costs it
// only a little of its size, and moves where staying would leave it much
// smaller than the room elsewhere; with nothing in the way it is home.
TEST(Layout, TheBallLeavesHomeOnlyForMuchMoreRoom) {
    const Metrics m(glm::vec2(1280.0f, 800.0f));
    const orb::Disc home{{640.0f, 400.0f}, 320.0f};
    const float edge = std::max(m.margin, 0.05f * m.shorter);
    struct Case {
        const char* name;
        std::vector<glm::vec4> obstacles;
        bool stays;
    };
    const Case cases[] = {
        {"nothing in the way", {}, true},
        {"a box over the top of home", {{512.0f, 16.0f, 256.0f, 70.0f}}, true},
        {"a box over home's left half", {{0.0f, 0.0f, 640.0f, 800.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const orb::Disc d = clearDisc(m, home, c.obstacles);
        EXPECT_EQ(d.centre == home.centre, c.stays) << d.centre.x << " " << d.centre.y;
        EXPECT_LE(d.radius, home.radius);
        if (c.obstacles.empty()) {
            EXPECT_EQ(d.radius, std::min(home.radius, 400.0f - edge));
        }
        for (const glm::vec4& o : c.obstacles) {
            const glm::vec2 nearest = glm::clamp(d.centre, glm::vec2(o.x, o.y), glm::vec2(o.x + o.z, o.y + o.w));
            EXPECT_GE(glm::length(nearest - d.centre), d.radius + m.margin - 1.0f);
        }
    }
}

}  // namespace
}  // namespace orb
