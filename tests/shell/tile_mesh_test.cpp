#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "board/cell_angles.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "shell/models.h"

namespace orb {
namespace {

// The row and column angles (degrees) of a direction, under the pivots' Euler
// order: direction(x, y) = Ry(y) Rx(x) (0, 0, 1) = (sin y cos x, -sin x, cos y cos x).
glm::vec2 angles(const glm::vec3& d) {
    const glm::vec3 u = glm::normalize(d);
    return {glm::degrees(std::asin(-u.y)), glm::degrees(std::atan2(u.x, u.z))};
}

// The 24 cells of a row share one tile mesh: placed in each cell's frame, it
// lies within that cell, whatever the column.
TEST(TileMesh, ARowsTileLiesWithinEveryCellOfTheRow) {
    MeshLibrary meshes;
    buildMeshes(meshes);
    for (int r = 1; r <= 12; ++r)
        for (const std::string& name : {cellMeshName(r), xcellMeshName(r)}) {
            const Mesh* mesh = meshes.find(name);
            ASSERT_NE(mesh, nullptr) << name;
            for (int c = 1; c <= 24; ++c) {
                const glm::mat4 cell = glm::translate(glm::mat4(1.0f), ball::direction(rowAngle(r), columnAngle(c))) *
                                       eulerMatrix(cellAngles(r, c));
                float x0, x1, y0, y1;
                ball::cellBounds(r, c, x0, x1, y0, y1);
                for (const glm::vec3& p : mesh->positions) {
                    const glm::vec2 a = angles(glm::vec3(cell * glm::vec4(p, 1.0f)));
                    const float across = std::remainder(a.y - columnAngle(c), 360.0f);
                    EXPECT_GE(a.x, x0 - 1e-3f) << name << " at " << r << "," << c;
                    EXPECT_LE(a.x, x1 + 1e-3f) << name << " at " << r << "," << c;
                    EXPECT_LE(std::fabs(across), 0.5f * (y1 - y0) + 1e-3f) << name << " at " << r << "," << c;
                }
            }
        }
}

// A lit cell draws a frame just inside its tile's outline: the top's frame
// value is 0 on every outline edge (an edge of one triangle only) and rises
// to 1 in the middle; the rims never glow and have none.
TEST(TileMesh, ATopsFrameValueFollowsItsOutline) {
    MeshLibrary meshes;
    buildMeshes(meshes);
    for (int r = 1; r <= 12; ++r) {
        const Mesh& top = *meshes.find(cellMeshName(r));
        ASSERT_EQ(top.frame.size(), top.positions.size()) << "row " << r;
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t + 2 < top.indices.size(); t += 3)
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t a = top.indices[t + k], b = top.indices[t + (k + 1) % 3];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        for (const auto& [edge, uses] : edges)
            if (uses == 1) {
                EXPECT_EQ(top.frame[edge.first], 0.0f) << "row " << r;
                EXPECT_EQ(top.frame[edge.second], 0.0f) << "row " << r;
            }
        EXPECT_EQ(*std::max_element(top.frame.begin(), top.frame.end()), 1.0f) << "row " << r;
        EXPECT_TRUE(meshes.find(xcellMeshName(r))->frame.empty()) << "row " << r;
    }
}

// The rims are seen from outside only: every face turns the way its normals point.
TEST(TileMesh, RimsFaceOutward) {
    MeshLibrary meshes;
    buildMeshes(meshes);
    for (int r = 1; r <= 12; ++r) {
        const Mesh& m = *meshes.find(xcellMeshName(r));
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const glm::vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                            &c = m.positions[m.indices[t + 2]];
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[t]]), 0.0f) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace orb
