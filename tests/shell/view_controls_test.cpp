#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "shell/view_controls.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

BallMover& ballMover(Game& g) { return *dynamic_cast<BallMover*>(g.object("ball").behaviours().front()); }
CamZoom& camZoom(Game& g) { return *dynamic_cast<CamZoom*>(g.object("camzoom").behaviours().front()); }

// The ball's orientation as a matrix, for comparisons.
glm::mat4 turnOf(Game& g) { return g.object("ball").localMatrix(); }

glm::mat4 expected(const std::vector<glm::vec3>& steps) {
    Object probe("probe", nullptr);
    for (const auto& s : steps) probe.rotateSelf(s);
    return probe.localMatrix();
}

void expectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a[i][j], b[i][j], 1e-5f) << i << "," << j;
}

TEST(BallTurning, OneStepPerControlAndFrameWithKeysBeatingTheirOpposites) {
    struct Case {
        std::vector<const char*> keys, pads;
        bool leftButton;
        std::vector<glm::vec3> steps;
    };
    const std::vector<Case> cases = {
        {{"d", "a"}, {}, false, {{0, 5, 0}}},                // D beats A
        {{"d"}, {}, true, {{0, 5, 0}}},                      // a key beats the opposite button
        {{"a"}, {}, true, {{0, -5, 0}}},                     // key and button of one direction: once
        {{"w", "s"}, {}, false, {{-5, 0, 0}}},
        {{"e"}, {"Rbump"}, false, {{0, 0, -5}, {0, 0, -5}}},  // a -10 roll
        {{"e"}, {"Lbump"}, false, {{0, 0, -5}, {0, 0, 5}}},   // no net roll
        {{}, {}, false, {}},                                 // at rest
    };
    for (const auto& k : cases) {
        Game g(profiles::aloneClassic);
        Input& in = g.engine().input();
        for (const char* key : k.keys) in.setKey(key, true);
        for (const char* pad : k.pads) in.setPadButton(pad, true);
        ballMover(g).left = k.leftButton;
        g.frames(1);
        expectNear(turnOf(g), expected(k.steps));
    }
}

TEST(BallTurning, HeldOnScreenButtonsTurnUntilReleasedAndSticksTurnProportionally) {
    Game g(profiles::aloneInfinity);
    g.controller();
    ballMover(g).call("UpB");
    g.frames(3);
    ballMover(g).call("UpA");
    g.frames(3);
    expectNear(turnOf(g), expected({{-5, 0, 0}, {-5, 0, 0}, {-5, 0, 0}}));
    Game h(profiles::aloneInfinity);
    h.engine().input().setAxis("RstickHor", 0.5f);
    h.frames(1);
    expectNear(turnOf(h), expected({{0, 2.5f, 0}}));
}

// A press and its release that reach the game together, before the next
// frame (a tap shorter than a frame), act once: one step; a press again
// before that frame keeps the button held.
TEST(BallTurning, ATapShorterThanAFrameTurnsOneStep) {
    struct Case {
        const char* name;  // the press and release actions are name + "B" / "A"
        glm::vec3 step;
    };
    const Case cases[] = {
        {"Right", {0, 5, 0}},      {"Left", {0, -5, 0}},     {"Up", {-5, 0, 0}},
        {"Down", {5, 0, 0}},       {"SpinRight", {0, 0, -5}}, {"SpinLeft", {0, 0, 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Game g(profiles::aloneInfinity);
        g.frames(1);
        ballMover(g).call(std::string(k.name) + "B");
        ballMover(g).call(std::string(k.name) + "A");
        g.frames(3);
        expectNear(turnOf(g), expected({k.step}));
        // Pressed, released and pressed again: held until its next release.
        ballMover(g).call(std::string(k.name) + "B");
        ballMover(g).call(std::string(k.name) + "A");
        ballMover(g).call(std::string(k.name) + "B");
        g.frames(2);
        ballMover(g).call(std::string(k.name) + "A");
        g.frames(2);
        expectNear(turnOf(g), expected({k.step, k.step, k.step}));
    }
}

TEST(BallTurning, PicksFollowTheTurnedBall) {
    Game g(profiles::aloneClassic);
    g.object("ball").rotateSelf({0, 90, 0});
    // The white king's cell (6,13) faced +z; a quarter turn about the pole brings it to +x.
    glm::vec3 king = g.object("white_king").worldPosition();
    EXPECT_GT(king.x, 0.9f);
    const std::vector<Hit> hits = g.engine().raycastAll(Ray{{5, king.y, king.z}, {-1, 0, 0}});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->name(), "white_king");
}

TEST(CameraControls, ZoomStopsNearTheBallAndHomeRestores) {
    Game g(profiles::aloneClassic);
    CamZoom& cz = camZoom(g);
    Object& cam = g.object("regcam");
    cz.IN = true;
    g.seconds(5.0);
    float d = glm::length(cam.worldPosition());
    EXPECT_LE(d, CamZoom::kNearest);
    EXPECT_GT(d, CamZoom::kNearest - 0.02f);  // one step may end just inside
    cz.IN = false;
    cz.OUT = true;
    g.seconds(1.0);
    EXPECT_NEAR(glm::length(cam.worldPosition()), d + 1.0f, 0.02f);
    cz.OUT = false;
    cz.resetCam();
    EXPECT_EQ(cam.localPosition, glm::vec3(0, 0, 3));
}

TEST(CameraControls, TheGamepadSwitchIsLockedForASecond) {
    Game g(profiles::aloneClassic);
    CamZoom& cz = camZoom(g);
    g.engine().input().setPadButton("Xbuttony", true);
    g.frames(1);
    EXPECT_EQ(cz.cam, 2);
    EXPECT_FALSE(g.object("regcam").activeSelf());
    EXPECT_TRUE(g.object("biggercam").activeSelf());
    EXPECT_EQ(g.scene().activeCamera(), &g.object("biggercam"));
    g.frames(59);
    EXPECT_EQ(cz.cam, 2);
    g.frames(2);
    EXPECT_EQ(cz.cam, 1);  // held: once more a second later
    cz.switchCam();         // an on-screen switch acts at once and ignores the lock
    EXPECT_EQ(cz.cam, 2);
}

// From the camera's home the face in view moves the way a control points: the
// cell in front of the camera moves right on screen (+x) for "right", up (+y)
// for "up", and so on, whether the control is a key or a held button.
TEST(BallTurning, TheFaceInViewMovesTheWayTheControlPoints) {
    struct Case {
        const char* key;
        const char* button;  // the held flag's press action
        glm::vec3 way;
    };
    const Case cases[] = {
        {"d", "RightB", {1, 0, 0}}, {"a", "LeftB", {-1, 0, 0}}, {"w", "UpB", {0, 1, 0}}, {"s", "DownB", {0, -1, 0}}};
    for (const Case& k : cases)
        for (bool byKey : {true, false}) {
            Game g(profiles::aloneClassic);
            const glm::vec3 before = g.object("row6col13").worldPosition();
            if (byKey)
                g.engine().input().setKey(k.key, true);
            else
                ballMover(g).call(k.button);
            g.frames(3);
            const glm::vec3 moved = g.object("row6col13").worldPosition() - before;
            EXPECT_GT(glm::dot(moved, k.way), 0.1f) << k.key << (byKey ? " key" : " button");
            EXPECT_LT(std::abs(glm::dot(moved, glm::vec3(1, 1, 0) - glm::abs(k.way))), 1e-4f) << k.key;
        }
}

TEST(CameraControls, EveryMoveHasAHeldButtonAndAKey) {
    struct Case {
        const char* press;    // the button's press action
        const char* release;  // and its release
        const char* key;
        glm::vec3 carrier;  // where one second of it takes the carrier
        float distance;     // and the main camera's distance from the centre
    };
    const Case cases[] = {
        {"rightTrue", "rightFalse", "right", {1, 0, 0}, std::sqrt(10.0f)},
        {"leftTrue", "leftFalse", "left", {-1, 0, 0}, std::sqrt(10.0f)},
        {"upTrue", "upFalse", "up", {0, 1, 0}, std::sqrt(10.0f)},
        {"downTrue", "downFalse", "down", {0, -1, 0}, std::sqrt(10.0f)},
        {"inTrue", "inFalse", "=", {0, 0, 0}, 2.0f},
        {"outTrue", "outFalse", "-", {0, 0, 0}, 4.0f},
    };
    for (const Case& k : cases)
        for (bool byKey : {true, false}) {
            Game g(profiles::aloneClassic);
            if (byKey)
                g.engine().input().setKey(k.key, true);
            else
                camZoom(g).call(k.press);
            g.seconds(1.0);
            if (byKey)
                g.engine().input().setKey(k.key, false);
            else
                camZoom(g).call(k.release);
            g.seconds(0.5);
            const glm::vec3 at = g.object("camzoom").localPosition;
            EXPECT_NEAR(glm::length(at - k.carrier), 0.0f, 1e-3f) << k.key;
            EXPECT_NEAR(glm::length(g.object("regcam").worldPosition()), k.distance, 1e-3f) << k.key;
        }
}

// A tap of a camera button shorter than a frame moves the camera one frame's way.
TEST(CameraControls, ATapShorterThanAFrameMovesOneFramesWay) {
    struct Case {
        const char* name;  // the press and release actions are name + "True" / "False"
        glm::vec3 carrier;
        float distance;
    };
    const float frame = 1.0f / 60.0f;
    const Case cases[] = {
        {"right", {frame, 0, 0}, 0.0f}, {"left", {-frame, 0, 0}, 0.0f}, {"up", {0, frame, 0}, 0.0f},
        {"down", {0, -frame, 0}, 0.0f}, {"in", {0, 0, 0}, -frame},      {"out", {0, 0, 0}, frame},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Game g(profiles::aloneClassic);
        g.frames(1);
        const float from = glm::length(g.object("regcam").worldPosition());
        camZoom(g).call(std::string(k.name) + "True");
        camZoom(g).call(std::string(k.name) + "False");
        g.frames(3);
        EXPECT_NEAR(glm::length(g.object("camzoom").localPosition - k.carrier), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(g.object("regcam").worldPosition()) - from, k.distance, 1e-4f);
    }
}

TEST(CameraControls, TheSwitchAndHomeKeysActOnThePress) {
    Game g(profiles::aloneClassic);
    CamZoom& cz = camZoom(g);
    g.engine().input().setKey("c", true);
    g.frames(30);
    EXPECT_EQ(cz.cam, 2);  // once, although held
    EXPECT_EQ(g.scene().activeCamera(), &g.object("biggercam"));
    g.engine().input().setKey("c", false);
    cz.IN = true;
    g.frames(30);
    cz.IN = false;
    EXPECT_NEAR(glm::length(g.object("regcam").localPosition), 2.5f, 1e-3f);  // zoom acts on the main camera
    g.engine().input().setKey("o", true);
    g.frames(1);
    EXPECT_EQ(g.object("regcam").localPosition, glm::vec3(0, 0, 3));
}

}  // namespace
}  // namespace orb
