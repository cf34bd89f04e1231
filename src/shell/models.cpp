#include "shell/models.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "board/setup.h"
#include "engine/scene.h"

namespace orb {

namespace ball {

glm::vec3 direction(float rowAngle, float columnAngle) {
    return glm::vec3(eulerMatrix({rowAngle, columnAngle, 0.0f}) * glm::vec4(0, 0, 1, 0));
}

void cellBounds(int row, int col, float& x0, float& x1, float& y0, float& y1) {
    x0 = row == 1 ? -90.0f : 0.5f * (rowAngle(row - 1) + rowAngle(row));
    x1 = row == 12 ? 90.0f : 0.5f * (rowAngle(row) + rowAngle(row + 1));
    y0 = columnAngle(col) - 7.5f;
    y1 = columnAngle(col) + 7.5f;
}

}  // namespace ball

std::string cellMeshName(int row, int col) { return "cell_" + std::to_string(row) + "_" + std::to_string(col); }
std::string xcellMeshName(int row, int col) { return "xcell_" + std::to_string(row) + "_" + std::to_string(col); }
std::string pieceMeshName(Kind kind) { return "piece_" + std::string(kindWord(kind)); }
std::string pieceColliderName(Kind kind) { return "pick_" + std::string(kindWord(kind)); }

namespace {

constexpr float kInset = 0.9f;  // the tile covers this share of its cell; the gap shows the grid lines
constexpr int kSteps = 6;       // tile subdivisions a side

// A cell tile in the cell object's local frame (origin on the surface at the
// cell angles, +z outward): the curved top, or the rim down to the core.
Mesh tile(int row, int col, bool top) {
    float x0, x1, y0, y1;
    ball::cellBounds(row, col, x0, x1, y0, y1);
    const float xc = rowAngle(row), yc = columnAngle(col);
    auto shrink = [](float v, float centre) { return centre + (v - centre) * kInset; };
    x0 = shrink(x0, xc);
    x1 = shrink(x1, xc);
    y0 = shrink(y0, yc);
    y1 = shrink(y1, yc);
    glm::mat4 toLocal = glm::inverse(glm::mat4(eulerMatrix({xc, yc, 0.0f})));
    const glm::vec3 origin = ball::direction(xc, yc) * ball::kRadius;
    auto local = [&](float x, float y, float radius) {
        glm::vec3 w = ball::direction(x, y) * radius;
        return glm::vec3(toLocal * glm::vec4(w - origin, 0.0f));
    };
    auto localDir = [&](const glm::vec3& w) { return glm::vec3(toLocal * glm::vec4(w, 0.0f)); };
    Mesh m;
    auto at = [&](int i, int j) {
        return std::pair{x0 + (x1 - x0) * static_cast<float>(i) / kSteps, y0 + (y1 - y0) * static_cast<float>(j) / kSteps};
    };
    if (top) {
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                auto [x, y] = at(i, j);
                m.positions.push_back(local(x, y, ball::kRadius));
                m.normals.push_back(localDir(ball::direction(x, y)));
            }
        for (int i = 0; i < kSteps; ++i)
            for (int j = 0; j < kSteps; ++j) {
                uint32_t a = static_cast<uint32_t>(i * (kSteps + 1) + j), b = a + 1,
                         c = a + static_cast<uint32_t>(kSteps + 1), d = c + 1;
                m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
            }
        return m;
    }
    // Rim: the four edges of the tile, each a strip from the top down to the core.
    const float inner = ball::kRadius - ball::kTileDepth * 1.5f;
    auto edge = [&](auto point) {
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (int k = 0; k <= kSteps; ++k) {
            auto [x, y] = point(k);
            glm::vec3 top3 = local(x, y, ball::kRadius), bottom3 = local(x, y, inner);
            m.positions.push_back(top3);
            m.positions.push_back(bottom3);
        }
        // Normals point away from the tile's centre.
        for (int k = 0; k <= kSteps; ++k) {
            glm::vec3 p = m.positions[base + 2u * static_cast<uint32_t>(k)];
            glm::vec3 n = glm::normalize(glm::vec3(p.x, p.y, 0.0f) + glm::vec3(1e-6f));
            m.normals.push_back(n);
            m.normals.push_back(n);
        }
        for (uint32_t k = 0; k < static_cast<uint32_t>(kSteps); ++k) {
            uint32_t a = base + 2 * k, b = a + 1, c = a + 2, d = a + 3;
            m.indices.insert(m.indices.end(), {a, b, c, c, b, d, a, c, b, c, d, b});
        }
    };
    edge([&](int k) { return at(0, k); });
    edge([&](int k) { return at(kSteps, k); });
    edge([&](int k) { return at(k, 0); });
    edge([&](int k) { return at(k, kSteps); });
    return m;
}

Mesh sphere(float radius, int rings, int segments) {
    Mesh m;
    for (int i = 0; i <= rings; ++i) {
        float lat = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            float lon = 360.0f * static_cast<float>(j) / static_cast<float>(segments);
            glm::vec3 d = ball::direction(lat, lon);
            m.positions.push_back(d * radius);
            m.normals.push_back(d);
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = static_cast<uint32_t>(i * (segments + 1) + j), b = a + 1,
                     c = a + static_cast<uint32_t>(segments + 1), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

}  // namespace

// A turned profile: (radius, height) pairs from the base up, swept about +z.
Mesh lathe(const std::vector<std::pair<float, float>>& profile, int segments) {
    Mesh m;
    constexpr float kTwoPi = 6.28318530718f;
    for (size_t i = 0; i < profile.size(); ++i) {
        auto [r, h] = profile[i];
        auto [rp, hp] = profile[i == 0 ? 0 : i - 1];
        auto [rn, hn] = profile[i + 1 < profile.size() ? i + 1 : i];
        glm::vec2 tangent = glm::normalize(glm::vec2(rn - rp, hn - hp) + glm::vec2(0.0f, 1e-6f));
        glm::vec2 n2{tangent.y, -tangent.x};
        for (int s = 0; s <= segments; ++s) {
            float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            m.positions.push_back({r * ca, r * sa, h});
            m.normals.push_back(glm::normalize(glm::vec3(n2.x * ca, n2.x * sa, n2.y)));
        }
    }
    const uint32_t ring = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = i * ring + s, b = a + 1, c = a + ring, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    return m;
}

Mesh pieceMesh(Kind kind) {
    float h = kind == Kind::King ? 0.2f : kind == Kind::Pawn || kind == Kind::Delegate ? 0.12f : 0.16f;
    return lathe({{0.0f, 0.0f}, {0.07f, 0.0f}, {0.07f, 0.02f}, {0.04f, 0.04f}, {0.03f, h * 0.8f},
                  {0.05f, h * 0.85f}, {0.0f, h}},
                 24);
}

void buildMeshes(MeshLibrary& meshes) {
    if (meshes.contains(kCoreMesh)) return;
    meshes.add(kCoreMesh, sphere(ball::kCoreRadius, 48, 96));
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 24; ++c) {
            meshes.add(cellMeshName(r, c), tile(r, c, true));
            meshes.add(xcellMeshName(r, c), tile(r, c, false));
        }
    for (Kind k : kKinds) {
        const Mesh& model = meshes.add(pieceMeshName(k), pieceMesh(k));
        float h = model.boundsMax.z;
        meshes.add(pieceColliderName(k), lathe({{0.0f, 0.0f}, {kPieceColliderRadius, 0.0f},
                                                {kPieceColliderRadius, h}, {0.0f, h}}, 12));
    }
}

}  // namespace orb
