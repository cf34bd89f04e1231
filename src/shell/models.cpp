#include "shell/models.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "board/cell_angles.h"
#include "engine/scene.h"
#include "shell/shapes.h"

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

std::string cellMeshName(int row) { return "cell_row" + std::to_string(row); }
std::string xcellMeshName(int row) { return "xcell_row" + std::to_string(row); }
std::string pieceMeshName(Kind kind) { return "piece_" + std::string(kindWord(kind)); }
std::string pieceColliderName(Kind kind) { return "pick_" + std::string(kindWord(kind)); }

namespace {

constexpr float kInset = 0.9f;  // the tile covers this share of its cell; the gap shows the grid lines
constexpr int kSteps = 4;       // tile subdivisions a side

// A cell tile in the cell object's local frame (origin on the surface at the
// cell angles, +z outward): the curved top, or the rim down to the core.
// Every column spans the same 15 degrees about the polar axis, which the
// frame turns away, so the tile is the same in every column of a row.
Mesh tile(int row, bool top) {
    const int col = 1;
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
                // Steps in from the nearest edge: the frame of a lit cell follows the tile's own outline.
                const int in = std::min({i, kSteps - i, j, kSteps - j});
                m.frame.push_back(static_cast<float>(in) / (0.5f * kSteps));
            }
        // Each quad is cut along the diagonal through its corner nearest the
        // tile's middle, so the frame keeps square corners all round.
        for (int i = 0; i < kSteps; ++i)
            for (int j = 0; j < kSteps; ++j) {
                uint32_t a = static_cast<uint32_t>(i * (kSteps + 1) + j), b = a + 1,
                         c = a + static_cast<uint32_t>(kSteps + 1), d = c + 1;
                if ((2 * i < kSteps) == (2 * j < kSteps))
                    m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
                else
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
        // Each quad faces outward: its inside is under the tile's top, and
        // the camera never goes below the tiles, so it is never seen.
        for (uint32_t k = 0; k < static_cast<uint32_t>(kSteps); ++k) {
            uint32_t a = base + 2 * k, b = a + 1, c = a + 2, d = a + 3;
            const glm::vec3 facing = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            if (glm::dot(facing, m.normals[a]) >= 0.0f)
                m.indices.insert(m.indices.end(), {a, b, c, c, b, d});
            else
                m.indices.insert(m.indices.end(), {a, c, b, c, d, b});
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

using shapes::append;
using shapes::ball;
using shapes::lathe;
using shapes::tube;
using glm::vec3;

constexpr int kRound = 24;  // segments of a turned body
constexpr float kPi = 3.14159265359f;

// A turned profile written from the base up.
struct Turn {
    explicit Turn(float base = 0.0f) : points{{0.0f, base}} {}
    std::vector<std::pair<float, float>> points;
    Turn& at(float r, float h) {
        points.emplace_back(r, h);
        return *this;
    }
    // A sharp edge: the point twice, so the faces on either side keep their own normals.
    Turn& edge(float r, float h) { return at(r, h).at(r, h); }
    Mesh mesh(int segments = kRound) const { return lathe(points, segments); }
};

// The moulded foot every piece stands on, up to height 0.025.
Turn foot(float r) {
    return Turn{}.edge(r, 0.0f).edge(r, 0.011f).at(r * 0.92f, 0.017f).at(r * 0.86f, 0.021f).edge(r * 0.8f, 0.025f);
}

glm::mat4 moved(const vec3& by) { return glm::translate(glm::mat4(1.0f), by); }
glm::mat4 turned(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), vec3(0, 0, 1)); }
glm::mat4 scaled(const vec3& by) { return glm::scale(glm::mat4(1.0f), by); }
// Lays a slab, drawn upright in x-z, flat into x-y.
glm::mat4 flat() { return glm::rotate(glm::mat4(1.0f), kPi * 0.5f, vec3(1, 0, 0)); }

Mesh king() {
    Mesh m = foot(0.07f).at(0.05f, 0.03f).at(0.04f, 0.037f).at(0.033f, 0.05f).at(0.028f, 0.08f).at(0.025f, 0.11f)
                 .edge(0.024f, 0.12f).edge(0.04f, 0.123f).edge(0.04f, 0.129f).edge(0.027f, 0.133f)
                 .at(0.029f, 0.14f).at(0.036f, 0.152f).edge(0.045f, 0.164f).edge(0.036f, 0.167f)
                 .at(0.026f, 0.171f).at(0.013f, 0.175f).at(0.0f, 0.176f).mesh();
    // The cross: an upright and a bar across x.
    append(m, shapes::box({0.0055f, 0.0055f, 0.0135f}), moved({0, 0, 0.1845f}));
    append(m, shapes::box({0.0165f, 0.0055f, 0.0055f}), moved({0, 0, 0.187f}));
    append(m, ball(0.0075f, {0, 0, 0.174f}, 6, 12));
    return m;
}

Mesh queen() {
    Mesh m = foot(0.068f).at(0.045f, 0.03f).at(0.036f, 0.038f).at(0.029f, 0.055f).at(0.024f, 0.08f).at(0.021f, 0.1f)
                 .edge(0.02f, 0.11f).edge(0.034f, 0.113f).edge(0.034f, 0.119f).edge(0.022f, 0.123f)
                 .at(0.024f, 0.13f).at(0.031f, 0.145f).edge(0.042f, 0.158f).edge(0.035f, 0.16f)
                 .at(0.02f, 0.164f).at(0.0f, 0.166f).mesh();
    // The coronet: little balls round the rim and one on top.
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * static_cast<float>(i) / 4.0f;
        append(m, ball(0.0075f, {0.039f * std::cos(a), 0.039f * std::sin(a), 0.161f}, 4, 8));
    }
    append(m, ball(0.008f, {0, 0, 0.172f}, 5, 10));
    return m;
}

Mesh rook() {
    Mesh m = foot(0.066f).at(0.05f, 0.029f).at(0.046f, 0.034f).at(0.043f, 0.05f).edge(0.041f, 0.104f)
                 .edge(0.05f, 0.109f).edge(0.05f, 0.128f).edge(0.034f, 0.128f).edge(0.034f, 0.12f).at(0.0f, 0.12f)
                 .mesh();
    // Six merlons round the top.
    for (int i = 0; i < 6; ++i)
        append(m, shapes::box({0.0078f, 0.0115f, 0.011f}),
               turned(60.0f * static_cast<float>(i) + 30.0f) * moved({0.0418f, 0, 0.139f}));
    return m;
}

Mesh bishop() {
    Mesh m = foot(0.064f).at(0.04f, 0.031f).at(0.026f, 0.055f).at(0.021f, 0.08f).edge(0.019f, 0.09f)
                 .edge(0.032f, 0.093f).edge(0.032f, 0.099f).edge(0.02f, 0.103f).at(0.0f, 0.104f)
                 .mesh();
    // The mitre: an egg shape, pointed at the top, cut through by a tilted
    // slit. A core just inside the shell fills the slit at the back, so it
    // is open at the front only.
    auto mitre = [](float scale, int segments) {
        Turn t(0.102f);
        t.edge(0.019f * scale, 0.102f);
        for (int i = 1; i <= 8; ++i) {
            const float u = static_cast<float>(i) / 8.0f;
            const float r = 0.019f + 0.013f * std::sin(kPi * std::min(1.0f, u * 1.6f) * 0.5f) - 0.028f * u * u * u;
            t.at(scale * r, 0.102f + 0.052f * u);
        }
        return t.at(0.0f, 0.155f).mesh(segments);
    };
    const Mesh shell = mitre(1.0f, 22);
    const vec3 centre(0.0f, 0.0f, 0.132f), across = glm::normalize(vec3(-0.5f, -0.2f, 0.84f));
    constexpr float kHalfGap = 0.0024f;
    append(m, shapes::clip(shell, centre - kHalfGap * across, across));
    append(m, shapes::clip(shell, centre + kHalfGap * across, -across));
    append(m, shapes::clip(mitre(0.97f, 12), {0.0f, 0.004f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    append(m, ball(0.0065f, {0, 0, 0.158f}, 5, 10));
    return m;
}

Mesh knight() {
    Mesh m = foot(0.064f).at(0.044f, 0.03f).edge(0.04f, 0.036f).edge(0.045f, 0.04f).edge(0.045f, 0.047f)
                 .at(0.0f, 0.047f)
                 .mesh();
    // The horse's head in side view, facing +x, extruded across y, with the
    // ears as a thinner slab on top.
    const std::vector<glm::vec2> head{
        {0.034f, 0.042f},  {0.040f, 0.066f},  {0.036f, 0.084f},  {0.033f, 0.094f},  {0.045f, 0.102f},
        {0.058f, 0.108f},  {0.065f, 0.115f},  {0.066f, 0.124f},  {0.060f, 0.131f},  {0.042f, 0.141f},
        {0.026f, 0.150f},  {0.012f, 0.157f},  {-0.004f, 0.158f}, {-0.018f, 0.148f}, {-0.030f, 0.132f},
        {-0.038f, 0.112f}, {-0.044f, 0.085f}, {-0.046f, 0.042f}};
    const std::vector<glm::vec2> ears{
        {0.018f, 0.15f}, {0.017f, 0.172f}, {0.007f, 0.161f}, {-0.003f, 0.166f}, {-0.01f, 0.15f}};
    append(m, shapes::slab(head, 0.019f, 0.005f), turned(90.0f));
    append(m, shapes::slab(ears, 0.011f, 0.003f), turned(90.0f));
    return m;
}

Mesh pawn() {
    Mesh m = foot(0.056f).at(0.036f, 0.029f).at(0.028f, 0.036f).at(0.021f, 0.05f).at(0.017f, 0.064f)
                 .edge(0.016f, 0.068f)
                 .edge(0.03f, 0.071f).edge(0.03f, 0.076f).edge(0.015f, 0.079f).at(0.0f, 0.08f).mesh();
    append(m, ball(0.02f, {0, 0, 0.095f}, 8, 16));
    return m;
}

Mesh delegate() {
    // A round foot, an eight-sided column on an eight-sided plinth, and on top
    // a flat square plate set corner-on: a diamond seen from above, where the
    // other kinds show round tops.
    Mesh m = foot(0.058f).at(0.0f, 0.025f).mesh();
    const Turn column =
        Turn(0.02f).edge(0.042f, 0.02f).edge(0.042f, 0.034f).edge(0.027f, 0.036f).edge(0.027f, 0.09f).at(0.0f, 0.09f);
    append(m, column.mesh(8), turned(22.5f));
    append(m, Turn(0.086f).edge(0.033f, 0.086f).edge(0.033f, 0.096f).at(0.0f, 0.096f).mesh(8), turned(22.5f));
    constexpr float kHalf = 0.05f;
    const std::vector<glm::vec2> square{{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
    append(m, shapes::slab(square, 0.0075f, 0.0025f), moved({0, 0, 0.1035f}) * turned(45.0f) * flat());
    return m;
}

Mesh ghost() {
    const Turn t = Turn{}.edge(0.044f, 0.0f).edge(0.044f, 0.006f).edge(0.04f, 0.008f).edge(0.057f, 0.012f)
                       .at(0.056f, 0.02f).at(0.052f, 0.035f).at(0.049f, 0.055f).at(0.047f, 0.075f).at(0.046f, 0.09f)
                       .at(0.0457f, 0.095f).at(0.0455f, 0.1f).at(0.0452f, 0.105f)
                       .at(0.045f, 0.108f).at(0.043f, 0.117f).at(0.039f, 0.127f).at(0.032f, 0.137f).at(0.022f, 0.145f)
                       .at(0.0f, 0.15f);
    // A deeply scalloped hem, whose six lobes reach out past the head, so that
    // seen from above the ghost is a flower; two hollow eyes on the +y side.
    return lathe(t.points, 36, [](const vec3& p, float angle) {
        vec3 q = p;
        const float hem = p.z > 0.01f ? std::clamp((0.052f - p.z) / 0.036f, 0.0f, 1.0f) : 0.0f;
        const float wave = std::sin(6.0f * angle);
        q.x *= 1.0f + 0.22f * wave * hem;
        q.y *= 1.0f + 0.22f * wave * hem;
        for (float eye : {kPi * 0.5f - 0.4f, kPi * 0.5f + 0.4f}) {
            const float da = std::remainder(angle - eye, 2.0f * kPi) / 0.3f, dz = (p.z - 0.1f) / 0.014f;
            const float dent = std::max(0.0f, 1.0f - da * da - dz * dz);
            q -= vec3(glm::vec2(p) * (0.3f * std::sqrt(dent)), 0.0f);
        }
        return q;
    });
}

// A slim figure with a round head at the given height.
Mesh figure(float footRadius, float shoulders, float headZ, float headRadius) {
    Mesh m = foot(footRadius).at(0.034f, 0.028f).at(0.025f, 0.036f).at(0.019f, 0.052f).at(0.017f, 0.07f)
                 .at(shoulders * 0.85f, 0.086f).edge(shoulders, 0.098f).at(0.012f, headZ - headRadius * 0.6f)
                 .at(0.0f, headZ - headRadius * 0.5f)
                 .mesh();
    append(m, ball(headRadius, {0, 0, headZ}, 7, 14));
    return m;
}

Mesh ninja() {
    Mesh m = figure(0.05f, 0.019f, 0.12f, 0.018f);
    // The head band, knotted at the back (-y) with two short tails.
    std::vector<std::pair<float, float>> band;
    for (int i = 0; i <= 8; ++i) {
        const float a = kPi * (static_cast<float>(i) / 4.0f - 0.5f);
        band.emplace_back(0.0178f + 0.0035f * std::cos(a), 0.122f + 0.0035f * std::sin(a));
    }
    append(m, lathe(band, 24));
    append(m, ball(0.0055f, {0.0f, -0.021f, 0.122f}, 4, 8));
    for (float side : {-1.0f, 1.0f})
        append(m, tube({{0.0f, -0.022f, 0.121f}, {side * 0.007f, -0.028f, 0.113f}, {side * 0.011f, -0.03f, 0.104f}},
                       {0.0045f, 0.0035f, 0.0015f}, 8));
    // A four-pointed star lying flat on the head, wider than the head, so that
    // seen from above the ninja is a star.
    std::vector<glm::vec2> star;
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * static_cast<float>(i) / 4.0f, r = i % 2 == 0 ? 0.05f : 0.012f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    append(m, shapes::slab(star, 0.004f, 0.0018f), moved({0, 0, 0.142f}) * turned(45.0f) * flat());
    return m;
}

Mesh jester() {
    Mesh m = figure(0.058f, 0.024f, 0.117f, 0.018f);
    // A ruff at the neck, then a cap with three drooping points, a bell on each.
    append(m, Turn(0.097f).edge(0.02f, 0.097f).at(0.035f, 0.1015f).edge(0.02f, 0.106f).at(0.0f, 0.106f).mesh());
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f + kPi * 0.5f;
        std::vector<vec3> path;
        std::vector<float> radii;
        for (int k = 0; k <= 7; ++k) {
            const float u = static_cast<float>(k) / 7.0f;
            const float r = 0.048f * u, z = 0.124f + 0.036f * std::sin(0.85f * kPi * u);
            path.push_back({r * std::cos(a), r * std::sin(a), z});
            radii.push_back(0.014f * (1.0f - u) + 0.0025f);
        }
        append(m, tube(path, radii, 8));
        append(m, ball(0.0075f, path.back() + vec3(0, 0, -0.006f), 4, 8));
    }
    return m;
}

Mesh matador() {
    Mesh m = figure(0.056f, 0.026f, 0.12f, 0.017f);
    // The montera: a low crown stretched across x with a rounded lobe at each end.
    append(m, ball(0.02f, {0, 0, 0}, 6, 16), moved({0, 0, 0.134f}) * scaled({1.5f, 0.85f, 0.55f}));
    for (float side : {-1.0f, 1.0f})
        append(m, ball(0.013f, {0, 0, 0}, 6, 12), moved({side * 0.033f, 0, 0.131f}) * scaled({1.0f, 0.9f, 0.8f}));
    return m;
}

Mesh genie() {
    // The lamp: a squat body stretched along x on a small foot, with a lid,
    // a spout at +x and a handle at -x; a swirl of smoke rises from the lid.
    Mesh m = Turn{}.edge(0.03f, 0.0f).edge(0.03f, 0.006f).edge(0.022f, 0.009f).at(0.0f, 0.009f).mesh();
    std::vector<std::pair<float, float>> body;
    for (int i = 0; i <= 10; ++i) {
        const float a = kPi * static_cast<float>(i) / 10.0f;
        body.emplace_back(i == 0 || i == 10 ? 0.0f : 0.036f * std::sin(a), 0.025f - 0.018f * std::cos(a));
    }
    append(m, lathe(body, kRound), scaled({1.4f, 1.0f, 1.0f}));
    append(m, Turn(0.038f).edge(0.014f, 0.038f).edge(0.014f, 0.048f).at(0.01f, 0.051f).at(0.0f, 0.052f).mesh(20));
    append(m, tube({{0.04f, 0, 0.022f}, {0.056f, 0, 0.032f}, {0.066f, 0, 0.044f}}, {0.009f, 0.006f, 0.004f}, 10));
    const std::vector<vec3> handle{
        {-0.042f, 0, 0.03f}, {-0.056f, 0, 0.031f}, {-0.062f, 0, 0.039f}, {-0.056f, 0, 0.047f}, {-0.044f, 0, 0.045f}};
    append(m, tube(handle, std::vector<float>(handle.size(), 0.0035f), 8));
    std::vector<vec3> swirl;
    std::vector<float> radii;
    for (int k = 0; k <= 20; ++k) {
        const float u = static_cast<float>(k) / 20.0f, a = 2.2f * 2.0f * kPi * u;
        const float r = 0.02f * std::pow(1.0f - u, 0.7f) + 0.002f;
        swirl.push_back({r * std::cos(a), r * std::sin(a), 0.048f + 0.118f * u});
        radii.push_back(0.014f * (1.0f - u) + 0.0015f);
    }
    append(m, tube(swirl, radii, 12));
    return m;
}

}  // namespace

Mesh pieceMesh(Kind kind) {
    switch (kind) {
        case Kind::King: return king();
        case Kind::Queen: return queen();
        case Kind::Rook: return rook();
        case Kind::Bishop: return bishop();
        case Kind::Knight: return knight();
        case Kind::Pawn: return pawn();
        case Kind::Delegate: return delegate();
        case Kind::Ghost: return ghost();
        case Kind::Ninja: return ninja();
        case Kind::Jester: return jester();
        case Kind::Matador: return matador();
        case Kind::Genie: return genie();
    }
    return pawn();
}

void buildMeshes(MeshLibrary& meshes) {
    if (meshes.contains(kCoreMesh)) return;
    meshes.add(kCoreMesh, sphere(ball::kCoreRadius, 24, 48));
    for (int r = 1; r <= 12; ++r) {
        meshes.add(cellMeshName(r), tile(r, true));
        meshes.add(xcellMeshName(r), tile(r, false));
    }
    for (Kind k : kKinds) {
        const Mesh& model = meshes.add(pieceMeshName(k), pieceMesh(k));
        float h = model.boundsMax.z;
        meshes.add(pieceColliderName(k), lathe({{0.0f, 0.0f}, {kPieceColliderRadius, 0.0f},
                                                {kPieceColliderRadius, h}, {0.0f, h}}, 12));
    }
}

}  // namespace orb
