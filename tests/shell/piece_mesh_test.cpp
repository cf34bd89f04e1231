#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "shell/models.h"

namespace orb {
namespace {

class PieceMesh : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { mesh = pieceMesh(GetParam()); }
    glm::vec3 corner(size_t triangle, int k) const {
        return mesh.positions[mesh.indices[triangle * 3 + static_cast<size_t>(k)]];
    }
    Mesh mesh;
};

TEST_P(PieceMesh, IsAWellFormedTriangleListWithinTheBudget) {
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    EXPECT_LE(mesh.triangleCount(), 1500u);
}

TEST_P(PieceMesh, StandsOnItsOriginWithinTheCell) {
    mesh.computeBounds();
    EXPECT_NEAR(mesh.boundsMin.z, 0.0f, 1e-4f);
    EXPECT_GE(mesh.boundsMax.z, 0.11f);
    EXPECT_LE(mesh.boundsMax.z, 0.2f);
    float reach = 0.0f;
    for (const glm::vec3& p : mesh.positions) reach = std::max(reach, glm::length(glm::vec2(p)));
    EXPECT_LE(reach, 0.075f);
}

// Every edge is walked once each way (points compared after welding), so the
// surface has no holes and consistent winding.
TEST_P(PieceMesh, IsClosed) {
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    };
    std::map<std::pair<decltype(key(glm::vec3())), decltype(key(glm::vec3()))>, int> edges;
    for (size_t t = 0; t < mesh.triangleCount(); ++t)
        for (int k = 0; k < 3; ++k) {
            auto a = key(corner(t, k)), b = key(corner(t, (k + 1) % 3));
            if (a == b) continue;
            if (a < b) ++edges[{a, b}];
            else --edges[{b, a}];
        }
    int unbalanced = 0;
    for (const auto& [edge, balance] : edges) unbalanced += balance != 0;
    EXPECT_EQ(unbalanced, 0);
}

TEST_P(PieceMesh, FacesAndNormalsPointOutward) {
    float volume = 0.0f;
    int against = 0;
    for (size_t t = 0; t < mesh.triangleCount(); ++t) {
        const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-10f) continue;
        glm::vec3 normals(0.0f);
        for (int k = 0; k < 3; ++k) normals += mesh.normals[mesh.indices[t * 3 + static_cast<size_t>(k)]];
        against += glm::dot(face, normals) <= 0.0f;
    }
    EXPECT_GT(volume, 0.0f);
    EXPECT_EQ(against, 0);
}

// The mesh is the piece's collider: a click straight down onto the piece,
// placed on the ball as the game places it, finds it.
TEST_P(PieceMesh, ColliderIsHitFromAbove) {
    Engine engine(EngineOptions{1, true, false, {}});
    const std::string name = pieceMeshName(GetParam());
    engine.meshes().add(name, mesh);
    engine.registerScene("t", [&](Scene& s) {
        Object& pivot = s.create("pivot");
        pivot.localEuler = {20.0f, 45.0f, 0.0f};
        Object& piece = s.create("piece", &pivot);
        piece.localPosition = {0.0f, 0.0f, 1.0f};
        piece.collider = Collider{Collider::Shape::Mesh, {}, 0.0f, name};
    });
    engine.loadScene("t");
    const Object& piece = *engine.scene()->find("piece");
    const glm::vec3 base = piece.worldPosition(), up = glm::normalize(base);
    const std::vector<Hit> hits = engine.raycastAll(Ray{base + up, -up});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &piece);
    EXPECT_GT(glm::dot(hits.front().point - base, up), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PieceMesh, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(kindWord(info.param)); });

float height(Kind k) {
    Mesh m = pieceMesh(k);
    m.computeBounds();
    return m.boundsMax.z;
}

TEST(PieceMeshes, KingIsTallestAndPawnAndDelegateAreSmallest) {
    for (Kind k : kKinds) {
        if (k != Kind::King) {
            EXPECT_LT(height(k), height(Kind::King)) << kindWord(k);
        }
        if (k == Kind::Pawn || k == Kind::Delegate) continue;
        for (Kind small : {Kind::Pawn, Kind::Delegate}) EXPECT_GT(height(k), height(small)) << kindWord(k);
    }
}

TEST(PieceMeshes, EveryKindHasItsOwnShape) {
    for (size_t i = 0; i < kKinds.size(); ++i)
        for (size_t j = i + 1; j < kKinds.size(); ++j)
            EXPECT_NE(pieceMesh(kKinds[i]).positions, pieceMesh(kKinds[j]).positions)
                << kindWord(kKinds[i]) << " and " << kindWord(kKinds[j]);
}

// The picture of a piece's upper part seen from straight above (the default
// view looks down on the pieces in its middle): the cells of a grid over the
// piece's cell that some triangle reaching into the upper part covers.
std::vector<bool> topView(Kind k) {
    Mesh m = pieceMesh(k);
    m.computeBounds();
    const float cut = 0.55f * m.boundsMax.z;
    constexpr int kGrid = 96;
    constexpr float kReach = 0.08f;
    std::vector<bool> seen(kGrid * kGrid, false);
    auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 at) {
        return (q.x - p.x) * (at.y - p.y) - (q.y - p.y) * (at.x - p.x);
    };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        if (std::max({a.z, b.z, c.z}) < cut) continue;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                const glm::vec2 at = glm::vec2(-kReach) + 2.0f * kReach * (glm::vec2(i, j) + 0.5f) / float(kGrid);
                const float d1 = side(a, b, at), d2 = side(b, c, at), d3 = side(c, a, at);
                const bool inside = !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
                if (inside) seen[static_cast<size_t>(i * kGrid + j)] = true;
            }
    }
    return seen;
}

// Seen from above, the delegate, ghost, genie and ninja, and the pawn beside
// them, differ in outline: the delegate a diamond, the ghost a dome in a
// scalloped hem, the genie a lamp under its smoke, the ninja a star. No two
// overlap by more than three quarters (the cells both pictures cover over
// the cells either covers).
TEST(PieceMeshes, InfinityKindsDifferSeenFromAbove) {
    const Kind kinds[] = {Kind::Delegate, Kind::Ghost, Kind::Genie, Kind::Ninja, Kind::Pawn};
    for (size_t i = 0; i < std::size(kinds); ++i)
        for (size_t j = i + 1; j < std::size(kinds); ++j) {
            const std::vector<bool> a = topView(kinds[i]), b = topView(kinds[j]);
            int both = 0, either = 0;
            for (size_t n = 0; n < a.size(); ++n) {
                both += a[n] && b[n];
                either += a[n] || b[n];
            }
            EXPECT_LE(static_cast<double>(both) / either, 0.75) << kindWord(kinds[i]) << " and " << kindWord(kinds[j]);
        }
}

}  // namespace
}  // namespace orb
