#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/false_warnings.h"
#include "engine/gl/draw_list.h"

namespace orb::gl {
namespace {

// An axis-aligned box of outward triangles: a closed convex mesh.
Mesh box(float half) {
    Mesh m;
    for (int x : {-1, 1})
        for (int y : {-1, 1})
            for (int z : {-1, 1}) m.positions.push_back(half * glm::vec3(x, y, z));
    // Corner index: x * 4 + y * 2 + z with each of x, y, z 0 (minus) or 1 (plus).
    m.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return m;
}

// A camera at (0, 0, 3) looking at the origin, where a box of half size 1
// hides what lies behind it; small boxes placed round it.
class Culling : public ::testing::Test {
protected:
    Culling() {
        engine.meshes().add("big", box(1.0f));
        engine.meshes().add("small", box(0.05f));
        engine.meshes().add("other", box(0.05f));
        engine.registerScene("t", [](Scene&) {});
        engine.loadScene("t");
        Object& camera = scene().create("camera");
        camera.localPosition = {0.0f, 0.0f, 3.0f};
        camera.camera = Camera{};
        occluder = &scene().create("occluder");
        occluder->renderer = Renderer{.mesh = "big", .material = Material{}, .occludes = true};
    }
    Scene& scene() { return *engine.scene(); }
    Object& place(const std::string& name, glm::vec3 at, const std::string& mesh = "small",
                  const char* shader = kShaderDiffuse) {
        Object& o = scene().create(name);
        o.localPosition = at;
        o.renderer = Renderer{.mesh = mesh, .material = Material{shader, {1, 1, 1, 1}}};
        return o;
    }
    int instancesOf(const std::string& mesh) {
        const Mesh* m = engine.meshes().find(mesh);
        int n = 0;
        for (const Batch& b : list.batches())
            if (b.mesh == m) n += b.count;
        return n;
    }
    uint64_t build() {
        list.build(engine.scene(), engine.meshes(), {1280, 720});
        return list.signature();
    }

    Engine engine{EngineOptions{1, true, false, {}}};
    Object* occluder = nullptr;
    DrawList list;
};

TEST_F(Culling, DrawsWhatIsInFrontAndLeavesOutWhatTheOccluderHidesOrTheViewMisses) {
    place("front", {0.0f, 0.0f, 1.2f});
    place("side", {1.3f, 0.0f, 0.0f});  // beside the occluder's shadow, seen past its edge
    place("behind", {0.0f, 0.3f, -1.5f});
    place("parked", {1200.0f, 1200.0f, 1200.0f});  // beyond the far plane
    place("aside", {0.0f, 5.0f, 0.0f});            // out of the field of view
    Object& off = place("off", {0.0f, 0.0f, 1.5f});
    off.setActive(false);
    build();
    EXPECT_EQ(list.considered(), 6);  // the five, and the occluder
    EXPECT_EQ(list.culled(), 3);
    EXPECT_EQ(instancesOf("small"), 2);
    EXPECT_EQ(instancesOf("big"), 1);  // an occluder never hides itself
}

TEST_F(Culling, AnOccluderThatIsNotDrawnHidesNothing) {
    place("behind", {0.0f, 0.0f, -1.5f});
    occluder->setActive(false);
    build();
    EXPECT_EQ(instancesOf("small"), 1);
}

// What is culled lies wholly in the shadow of the largest ball inside the
// occluder: past that ball's outline, the depth test does the hiding.
TEST_F(Culling, OnlyTheShadowOfTheBallInsideTheOccluderIsCulled) {
    place("inside", {1.3f, 0.0f, -1.5f});  // 16 degrees off the axis; the ball's outline is at 19.5
    place("past", {1.55f, 0.0f, -1.5f});   // 19 degrees, and 1.2 more for its own size
    build();
    EXPECT_EQ(instancesOf("small"), 1);
    EXPECT_EQ(list.culled(), 1);
}

TEST_F(Culling, AChildFollowsItsParentsTransformAndActivity) {
    Object& pivot = scene().create("pivot");
    Object& child = scene().create("child", &pivot);
    child.localPosition = {0.0f, 0.0f, 1.2f};
    child.renderer = Renderer{.mesh = "small"};
    build();
    EXPECT_EQ(instancesOf("small"), 1);
    pivot.localEuler = {0.0f, 180.0f, 0.0f};  // turned to the far side
    build();
    EXPECT_EQ(instancesOf("small"), 0);
    pivot.localEuler = {0.0f, 0.0f, 0.0f};
    pivot.setActive(false);
    build();
    EXPECT_EQ(instancesOf("small"), 0);
}

TEST_F(Culling, OneBatchPerMeshAndShadingNearestFirstWithHalosForTheGlowing) {
    place("a", {0.0f, 0.0f, 1.2f});
    place("b", {0.3f, 0.0f, 1.1f});
    place("c", {-0.3f, 0.0f, 1.4f}, "other");
    place("lit", {0.0f, 0.3f, 1.1f}, "small", kShaderGlow);
    build();
    ASSERT_EQ(list.batches().size(), 4u);  // small, other, small glowing, big
    for (const Batch& b : list.batches()) {
        const bool glowing = b.shading == Shading::Glowing;
        if (b.mesh == engine.meshes().find("small")) {
            EXPECT_EQ(b.count, glowing ? 1 : 2);
        }
    }
    // Nearest first: the occluder's centre is the farthest.
    EXPECT_EQ(list.batches().back().mesh, engine.meshes().find("big"));
    ASSERT_EQ(list.haloBatches().size(), 1u);
    EXPECT_EQ(list.haloBatches()[0].shading, Shading::Halo);
    EXPECT_EQ(list.haloBatches()[0].count, 1);
    EXPECT_EQ(list.drawCalls(), 5);
    // Batches by their nearest instance ("c" is nearest of all), instances nearest first.
    EXPECT_EQ(list.batches().front().mesh, engine.meshes().find("other"));
    const Batch& small = list.batches()[1];
    ASSERT_EQ(small.count, 2);
    const auto& in = list.instances();
    EXPECT_GT(in[static_cast<size_t>(small.first)].modelView[3].z, in[static_cast<size_t>(small.first) + 1].modelView[3].z);
    EXPECT_EQ(list.triangles(), 12L * (2 + 1 + 1 + 1) + 12L);
}

// Figures (the pieces) are shaded as figures while plain, all drawn first,
// and glow like any object when lit; one mesh drawn both ways is two batches.
TEST_F(Culling, FiguresHaveTheirOwnShadingUntilTheyGlow) {
    place("ground", {0.0f, 0.0f, 1.2f});
    Object& figure = place("figure", {0.3f, 0.0f, 1.1f});  // farther than the ground
    figure.renderer->figure = true;
    const uint64_t plain = build();
    EXPECT_EQ(list.batches().front().shading, Shading::Figure);
    auto shadings = [&] {
        std::multiset<Shading> out;
        for (const Batch& b : list.batches())
            if (b.mesh == engine.meshes().find("small")) out.insert(b.shading);
        return out;
    };
    EXPECT_EQ(shadings(), (std::multiset<Shading>{Shading::Lit, Shading::Figure}));
    figure.renderer->material->shader = kShaderGlow;
    EXPECT_NE(build(), plain);
    EXPECT_EQ(shadings(), (std::multiset<Shading>{Shading::Lit, Shading::Glowing}));
    ASSERT_EQ(list.haloBatches().size(), 1u);
    figure.renderer->material->shader = kShaderDiffuse;
    figure.renderer->figure = false;
    build();
    EXPECT_EQ(shadings(), (std::multiset<Shading>{Shading::Lit}));
}

TEST_F(Culling, TheSignatureChangesWithWhatIsSeenAndOnlyWithThat) {
    Object& front = place("front", {0.0f, 0.0f, 1.2f});
    Object& behind = place("behind", {0.0f, 0.0f, -1.5f});
    const uint64_t first = build();
    EXPECT_EQ(build(), first);
    behind.localPosition.y = 0.2f;  // still hidden
    EXPECT_EQ(build(), first);
    front.localPosition.x = 0.01f;
    const uint64_t moved = build();
    EXPECT_NE(moved, first);
    front.renderer->material->color = {1.0f, 0.0f, 0.0f, 1.0f};
    const uint64_t recoloured = build();
    EXPECT_NE(recoloured, moved);
    front.renderer->material->shader = kShaderGlow;
    EXPECT_NE(build(), recoloured);
    list.build(engine.scene(), engine.meshes(), {640, 480});
    EXPECT_NE(list.signature(), recoloured);
}

// A list stands while nothing it reads changes; a mesh put under a name it
// uses counts as a change.
TEST_F(Culling, AListIsBuiltAgainOnlyWhenWhatItReadsChanged) {
    place("front", {0.0f, 0.0f, 1.2f});
    build();
    const Instance* storage = list.instances().data();
    EXPECT_EQ(list.triangles(), 24);
    build();
    EXPECT_EQ(list.instances().data(), storage);
    engine.meshes().add("small", box(0.06f));
    build();
    EXPECT_EQ(list.batches().front().mesh, engine.meshes().find("small"));
}

TEST_F(Culling, WithoutACameraOnlyTheBackdropShows) {
    place("front", {0.0f, 0.0f, 1.2f});
    scene().find("camera")->setActive(false);
    build();
    EXPECT_FALSE(list.hasCamera());
    EXPECT_TRUE(list.batches().empty());
    list.build(nullptr, engine.meshes(), {1280, 720});
    EXPECT_FALSE(list.hasCamera());
}

// Frame after frame of the same scene, the list reuses its storage.
TEST_F(Culling, ASteadySceneKeepsItsStorage) {
    ORB_FALSE_RESTRICT_BEGIN
    for (int i = 0; i < 20; ++i) place("p" + std::to_string(i), {0.05f * static_cast<float>(i) - 0.5f, 0.0f, 1.2f});
    ORB_FALSE_RESTRICT_END
    build();
    const Instance* storage = list.instances().data();
    for (int frame = 0; frame < 10; ++frame) build();
    EXPECT_EQ(list.instances().data(), storage);
}

}  // namespace
}  // namespace orb::gl
