/*
 * Checks the scene graph and the picking built on it: lookup by name, activity and transforms
 * inherited from parents, and rays tested against sphere and mesh colliders. The plain scene tests
 * build a scene of their own on a fresh engine, while the ray tests share a fixture that registers
 * a square mesh and places named colliders. The camera tests turn screen pixels into rays and send
 * them through the same raycast, which ties projection and picking together.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/engine.h"

namespace orb {
namespace {

TEST(Scene, FindsObjectsByExactNameAndForgetsDestroyedOnes) {
    Engine engine{EngineOptions{1, true, false, {}}};
    Scene scene(engine, engine.scheduler(), engine.clock(), "s");
    Object& a = scene.create("row1col1");
    Object& b = scene.create("xrow1col1");
    scene.create("child", &a);
    EXPECT_EQ(scene.find("row1col1"), &a);
    EXPECT_EQ(scene.find("xrow1col1"), &b);
    // Neither a prefix of a name nor the same letters in another case is a match.
    EXPECT_EQ(scene.find("row1col"), nullptr);
    EXPECT_EQ(scene.find("Row1col1"), nullptr);
    // Destroying a parent takes its child along, so both names stop resolving while the unrelated
    // object stays. The reference a must not be used after this.
    scene.destroy(a);
    EXPECT_EQ(scene.find("row1col1"), nullptr);
    EXPECT_EQ(scene.find("child"), nullptr);
    EXPECT_EQ(scene.find("xrow1col1"), &b);
}

TEST(Scene, ActiveInHierarchyFollowsParents) {
    Engine engine{EngineOptions{1, true, false, {}}};
    Scene scene(engine, engine.scheduler(), engine.clock(), "s");
    Object& panel = scene.create("panel");
    Object& text = scene.create("text", &panel);
    EXPECT_TRUE(text.activeInHierarchy());
    // Only the parent's own flag changes: the child keeps activeSelf and is inactive solely
    // through the hierarchy.
    panel.setActive(false);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_FALSE(text.activeInHierarchy());
}

TEST(Scene, EulerOrderAppliesYawLast) {
    // R = Ry(y) Rx(x): the row angle tilts towards the poles, the column angle turns about the polar axis.
    glm::vec3 north = glm::vec3(eulerMatrix({-90, 0, 0}) * glm::vec4(0, 0, 1, 0));
    // Turning (0, 0, 1) about x by -90 degrees gives y = -sin(-90) = 1.
    EXPECT_NEAR(north.y, 1.0f, 1e-6f);
    glm::vec3 east = glm::vec3(eulerMatrix({0, 90, 0}) * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(east.x, 1.0f, 1e-6f);
    // Tilt first, then turn: the tilted point keeps its height.
    glm::vec3 p = glm::vec3(eulerMatrix({-30, 90, 0}) * glm::vec4(0, 0, 1, 0));
    // The tilt gives (0, 0.5, 0.866) and the turn then moves 0.866 from z to x. In the opposite
    // order the point would reach (1, 0, 0) first, which a tilt about x leaves there, with y = 0.
    EXPECT_NEAR(p.y, 0.5f, 1e-6f);
    EXPECT_NEAR(p.x, std::sqrt(3.0f) / 2.0f, 1e-6f);
}

TEST(Scene, WorldPositionGoesThroughParents) {
    Engine engine{EngineOptions{1, true, false, {}}};
    Scene scene(engine, engine.scheduler(), engine.clock(), "s");
    Object& pivot = scene.create("pivot");
    Object& piece = scene.create("piece", &pivot);
    piece.localPosition = {0, 0, 1};
    // The parent turns after the child was placed, so the world position has to reflect the
    // parent's present rotation: (0, 0, 1) turned by 90 degrees about y is (1, 0, 0).
    pivot.localEuler = {0, 90, 0};
    glm::vec3 w = piece.worldPosition();
    EXPECT_NEAR(w.x, 1.0f, 1e-6f);
    EXPECT_NEAR(w.z, 0.0f, 1e-6f);
    // The setter has to undo the parent's turn: under this pivot a local position of (-7, 6, 5) is
    // what lands at (5, 6, 7).
    piece.setWorldPosition({5, 6, 7});
    EXPECT_NEAR(glm::length(piece.worldPosition() - glm::vec3(5, 6, 7)), 0.0f, 1e-4f);
}

// Gives each ray test its own engine and scene. The scene is built from the engine, so the engine
// has to be declared first.
struct RayFixture : ::testing::Test {
    Engine engine{EngineOptions{1, true, false, {}}};
    Scene scene{engine, engine.scheduler(), engine.clock(), "s"};
    void SetUp() override {
        Mesh quad;  // a unit square in the local xy plane
        quad.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        quad.normals.assign(4, {0, 0, 1});
        // Two triangles that share the diagonal from corner 0 to corner 2.
        quad.indices = {0, 1, 2, 0, 2, 3};
        // The name has to match the one the mesh colliders below carry, since they refer to the
        // mesh by name only.
        engine.meshes().add("quad", quad);
    }
    Object& sphere(const char* name, glm::vec3 at, float r) {
        Object& o = scene.create(name);
        o.localPosition = at;
        o.collider = Collider{Collider::Shape::Sphere, {0, 0, 0}, r, {}};
        return o;
    }
    Object& quad(const char* name, glm::vec3 at) {
        Object& o = scene.create(name);
        o.localPosition = at;
        o.collider = Collider{Collider::Shape::Mesh, {}, 0, "quad"};
        return o;
    }
};

TEST_F(RayFixture, ReturnsTheFirstColliderOnItsLine) {
    // The farther object is created first, so the order of the hits must come from distance and
    // not from creation.
    quad("far", {0, 0, -2});
    sphere("near", {0, 0, 1}, 0.25f);
    sphere("aside", {3, 0, 2}, 0.25f);
    Ray ray{{0, 0, 5}, {0, 0, -1}};
    const std::vector<Hit> hits = raycastAll(scene, engine.meshes(), ray);
    // The ray crosses the square at its centre, on the diagonal of both triangles, yet the object
    // counts as one hit. The size is asserted before the hits are indexed.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "near");
    // From z = 5 to the front of the sphere: 5 - 1 - 0.25 = 3.75.
    EXPECT_NEAR(hits[0].distance, 3.75f, 1e-5f);
    EXPECT_EQ(hits[1].object->name(), "far");
}

TEST_F(RayFixture, SkipsInactiveCollidersAndMisses) {
    Object& near = sphere("near", {0, 0, 1}, 0.25f);
    quad("far", {0, 0, -2});
    near.setActive(false);
    const std::vector<Hit> hits = raycastAll(scene, engine.meshes(), Ray{{0, 0, 5}, {0, 0, -1}});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->name(), "far");
    // At x = 2, y = 2 the ray passes outside the square, which reaches only 0.5 from its centre.
    EXPECT_TRUE(raycastAll(scene, engine.meshes(), Ray{{2, 2, 5}, {0, 0, -1}}).empty());
    EXPECT_TRUE(raycastAll(scene, engine.meshes(), Ray{{0, 0, 5}, {0, 0, 1}}).empty());  // pointing away
}

TEST_F(RayFixture, MeshCollidersFollowTheirTransform) {
    Object& q = quad("q", {0, 0, 0});
    q.localEuler = {0, 90, 0};  // now in the yz plane
    // Without the turn this ray would hit, as 0.3 is within the half width of 0.5; turned, the
    // square is edge-on at x = 0.
    EXPECT_TRUE(raycastAll(scene, engine.meshes(), Ray{{0.3f, 0, 5}, {0, 0, -1}}).empty());
    const std::vector<Hit> hits = raycastAll(scene, engine.meshes(), Ray{{5, 0.2f, 0.2f}, {-1, 0, 0}});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 5.0f, 1e-5f);
}

TEST_F(RayFixture, ScreenRayGoesThroughThePointerFromTheCamera) {
    Object& cam = scene.create("cam");
    cam.localPosition = {0, 0, 3};
    cam.camera = Camera{};
    sphere("ball", {0, 0, 0}, 1.0f);
    // Half of 1280 by 720 is the middle pixel, so the ray runs straight along the camera's view,
    // down -z.
    Ray centre = screenRay(cam, {640, 360}, {1280, 720});
    EXPECT_NEAR(centre.direction.z, -1.0f, 1e-5f);
    const std::vector<Hit> hits = raycastAll(scene, engine.meshes(), centre);
    ASSERT_EQ(hits.size(), 1u);
    // The camera is 3 from the ball's centre and the radius is 1, which leaves 2.
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-4f);
    // Pixel rows count downwards from the top left, so row 0 looks up.
    Ray corner = screenRay(cam, {0, 0}, {1280, 720});
    EXPECT_LT(corner.direction.x, 0.0f);  // left
    EXPECT_GT(corner.direction.y, 0.0f);  // and up
    EXPECT_TRUE(raycastAll(scene, engine.meshes(), corner).empty());
}

// A lens moves and scales the picture: the ball's picture lands where the
// lens says, and a ray through a pixel of it still hits the ball there.
TEST_F(RayFixture, ALensMovesThePictureAndTheRaysWithIt) {
    Object& cam = scene.create("cam");
    cam.localPosition = {0, 0, 3};
    cam.camera = Camera{};
    sphere("ball", {0, 0, 0}, 1.0f);
    const glm::vec2 screen{1280, 720};
    const auto home = sphereOnScreen(cam, cam.worldMatrix(), {0, 0, 0}, 1.0f, screen);
    ASSERT_TRUE(home);
    EXPECT_NEAR(home->centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(home->centre.y, 360.0f, 1e-3f);
    cam.camera->lensZoom = 0.5f;
    cam.camera->lensShift = {-0.5f, 0.25f};  // a quarter of the width left, an eighth of the height up
    const auto framed = sphereOnScreen(cam, cam.worldMatrix(), {0, 0, 0}, 1.0f, screen);
    ASSERT_TRUE(framed);
    // The shift is in halves of the screen: 640 - 0.5 * 640 = 320. Upwards is a smaller pixel row,
    // so 360 - 0.25 * 360 = 270.
    EXPECT_NEAR(framed->centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(framed->centre.y, 270.0f, 1e-3f);
    EXPECT_NEAR(framed->radius, 0.5f * home->radius, 1e-3f);
    // Offsets in radii of the picture: its centre, then just inside its right and upper edges. The
    // 1.1 further down lies just outside, so the two bracket the outline.
    for (const glm::vec2 offset : {glm::vec2(0.0f), glm::vec2(0.9f, 0.0f), glm::vec2(0.0f, -0.9f)}) {
        const glm::vec2 pixel = framed->centre + offset * framed->radius;
        ASSERT_FALSE(raycastAll(scene, engine.meshes(), screenRay(cam, pixel, glm::ivec2(screen))).empty())
            << offset.x << " " << offset.y;
    }
    const glm::vec2 outside = framed->centre + glm::vec2(1.1f * framed->radius, 0.0f);
    EXPECT_TRUE(raycastAll(scene, engine.meshes(), screenRay(cam, outside, glm::ivec2(screen))).empty());
    // The middle of the window, inside the ball's picture without the lens, is off it now.
    EXPECT_TRUE(raycastAll(scene, engine.meshes(), screenRay(cam, {640, 360}, glm::ivec2(screen))).empty());
}

}  // namespace
}  // namespace orb
