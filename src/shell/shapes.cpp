/*
 * Builds closed triangle meshes in memory, and cuts and joins them. Turned profiles, balls, tubes
 * and the sides of slabs are first laid out as rings of points and then handed to sweep, which
 * winds the triangles and works out the normals. Vertices are shared where shading should run
 * smoothly and duplicated where an edge should look sharp. No state is kept between calls. Which
 * way a surface faces follows from the order of its points: slab turns a clockwise outline round,
 * while sweep and triangulate rely on the order they are given.
 */
#include "shell/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

namespace orb::shapes {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Each vertex normal is the area-weighted sum of its faces' normals, not yet normalised.
void accumulateNormals(Mesh& m) {
    // The cross product's length is twice the triangle's area, which gives the weighting. The sums
    // stay unnormalised so that sweep can still add them across poles and joins in the right
    // proportion.
    m.normals.assign(m.positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        m.normals[a] += n;
        m.normals[b] += n;
        m.normals[c] += n;
    }
}

// A vertex no triangle uses, such as those of a ring skipped by sweep, has a zero sum; it gets +z
// instead of a division by zero.
void normalise(Mesh& m) {
    for (glm::vec3& n : m.normals) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 0.0f, 1.0f);
    }
}

// True when the whole ring sits on one point, wherever that is: lathe's poles lie slightly off the
// axis and still count.
bool collapsed(const Ring& ring) {
    return std::all_of(ring.begin(), ring.end(),
                       [&](const glm::vec3& p) { return glm::length(p - ring.front()) < 1e-7f; });
}

// Compares point by point, so a ring with the same points started at another index is not the
// same. Both rings need equal sizes.
bool same(const Ring& a, const Ring& b) {
    for (size_t s = 0; s < a.size(); ++s)
        if (glm::length(a[s] - b[s]) >= 1e-7f) return false;
    return true;
}

float cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise polygon. The unit square from (0,0) by way of
// (1,0) adds 0 + 1 + 1 + 0, halved to an area of 1.
float signedArea(const std::vector<glm::vec2>& poly) {
    float area = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) area += cross2(poly[i], poly[(i + 1) % poly.size()]);
    return 0.5f * area;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so triangulate also
// refuses an ear whose border another corner touches.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f && cross2(a - c, p - c) >= 0.0f;
}

}  // namespace

Mesh sweep(const std::vector<Ring>& rings) {
    Mesh m;
    if (rings.size() < 2) return m;
    // The first ring's size is taken for the rest: point s of ring k is vertex k * size + s, and
    // unequal rings would break that numbering.
    const size_t size = rings.front().size();
    for (const Ring& ring : rings) m.positions.insert(m.positions.end(), ring.begin(), ring.end());
    const auto n = static_cast<uint32_t>(size);
    std::vector<bool> pole;
    for (const Ring& ring : rings) pole.push_back(collapsed(ring));
    for (uint32_t k = 0; k + 1 < rings.size(); ++k) {
        if (same(rings[k], rings[k + 1])) continue;  // a sharp edge: the faces either side share no vertex
        for (uint32_t s = 0; s < n; ++s) {
            // a and b are neighbours on ring k, c and d the points over them on ring k + 1. The
            // modulo joins the last point to the first, so callers don't repeat it: with n = 8, s
            // = 7 gives b = k * 8.
            const uint32_t a = k * n + s, b = k * n + (s + 1) % n, c = a + n, d = b + n;
            // Next to a closing point one triangle of the quad has no area: it is left out.
            if (!pole[k + 1]) m.indices.insert(m.indices.end(), {b, d, c});
            if (!pole[k]) m.indices.insert(m.indices.end(), {a, b, c});
        }
    }
    accumulateNormals(m);
    // A closing point faces along the average of all its faces.
    for (size_t k = 0; k < rings.size(); ++k) {
        if (!pole[k]) continue;
        // A pole is n separate vertices at one place, each holding the normals of its own triangle
        // alone. Sharing the sum hides the facets; this has to come before normalise, or the
        // weighting by area would be lost.
        glm::vec3 sum(0.0f);
        for (size_t s = 0; s < size; ++s) sum += m.normals[k * size + s];
        std::fill_n(m.normals.begin() + static_cast<std::ptrdiff_t>(k * size), size, sum);
    }
    // A loop that ends where it began is smooth across the join.
    const size_t last = (rings.size() - 1) * size;
    // The first and last rings are separate vertices at the same places, so without this sum a
    // seam would show in the shading.
    const bool loop = same(rings.front(), rings.back());
    for (size_t s = 0; s < size && loop; ++s) m.normals[s] = m.normals[last + s] = m.normals[s] + m.normals[last + s];
    normalise(m);
    return m;
}

// A radius of 0 or less becomes a pole. The warp is applied to pole points too, once per angle, so
// it must send them to one point whatever the angle; otherwise sweep takes the ring for an open
// one and leaves a hole.
Mesh lathe(const std::vector<std::pair<float, float>>& profile, int segments, const Warp& warp) {
    // A closing point sits a hair off the axis, so a ray straight down the
    // axis meets the inside of a triangle rather than the point all share.
    const glm::vec2 pole = 1e-4f * glm::vec2(std::cos(kTwoPi * 0.5f / static_cast<float>(segments)),
                                             std::sin(kTwoPi * 0.5f / static_cast<float>(segments)));
    std::vector<Ring> rings;
    for (auto [r, h] : profile) {
        Ring ring;
        for (int s = 0; s < segments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 p = r > 0.0f ? glm::vec3(r * std::cos(a), r * std::sin(a), h) : glm::vec3(pole, h);
            ring.push_back(warp ? warp(p, a) : p);
        }
        rings.push_back(std::move(ring));
    }
    return sweep(rings);
}

// Runs the profile from the bottom (angle 0) to the top (pi): with radius 1 and 4 rings the
// heights are -1, -0.71, 0, 0.71 and 1. The end radii are written as 0 rather than left to the
// rounding of sin near pi, since lathe closes the surface by them. Moving the points afterwards
// leaves the normals valid.
Mesh ball(float radius, const glm::vec3& centre, int rings, int segments) {
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = 0.5f * kTwoPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(i == 0 || i == rings ? 0.0f : radius * std::sin(a), -radius * std::cos(a));
    }
    Mesh m = lathe(profile, segments);
    for (glm::vec3& p : m.positions) p += centre;
    return m;
}

// Needs a radius for each path point. The path's end points are added as collapsed rings, which
// close the tube with flat discs; the end rings are not doubled, so the shading runs round their
// edges.
Mesh tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments) {
    std::vector<Ring> rings;
    const size_t n = path.size();
    if (n < 2) return {};
    rings.emplace_back(static_cast<size_t>(segments), path.front());
    // Frames carried along the path, so the rings do not twist.
    glm::vec3 tangent = glm::normalize(path[1] - path[0]);
    // Any direction not parallel to the tangent will do to start from; x replaces z when the path
    // sets out nearly along z.
    glm::vec3 side = std::fabs(tangent.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    side = glm::normalize(side - glm::dot(side, tangent) * tangent);
    for (size_t k = 0; k < n; ++k) {
        // The direction from the previous point to the next, or along the single segment at either
        // end. Those two points must differ, or there is no direction to normalise.
        tangent = glm::normalize(path[std::min(k + 1, n - 1)] - path[k == 0 ? 0 : k - 1]);
        // Takes the previous ring's side and removes what now lies along the tangent, so it turns
        // as little as the bend needs. A bend that brings the tangent onto the old side would
        // leave nothing to normalise.
        side = glm::normalize(side - glm::dot(side, tangent) * tangent);
        const glm::vec3 up = glm::cross(tangent, side);
        Ring ring;
        for (int s = 0; s < segments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            ring.push_back(path[k] + radii[k] * (std::cos(a) * side + std::sin(a) * up));
        }
        rings.push_back(std::move(ring));
    }
    rings.emplace_back(static_cast<size_t>(segments), path.back());
    return sweep(rings);
}

// Four vertices of its own per face, 24 in all, keep the normals flat and the edges sharp.
Mesh box(const glm::vec3& h) {
    Mesh m;
    // Each face: its outward axis and two edge axes whose cross product is that axis.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = sign * axes[i];
            // The sign goes into u as well as n, so u cross v still equals n and the same corner
            // order winds the opposite face outward.
            const glm::vec3 u = axes[(i + 1) % 3] * sign, v = axes[(i + 2) % 3];
            const auto base = static_cast<uint32_t>(m.positions.size());
            for (auto [du, dv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                m.positions.push_back(h * (n + du * u + dv * v));
                m.normals.push_back(n);
            }
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    return m;
}

// Ear clipping: cuts off a convex corner with no other corner in its triangle until three are
// left, giving n - 2 triangles. For a square the first ear is {3, 0, 1}, leaving {1, 2, 3}.
// Indices refer to the polygon as passed in; fewer than three points give none.
std::vector<uint32_t> triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<uint32_t> left(poly.size()), out;
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < left.size() && !clipped; ++i) {
            const size_t prev = (i + left.size() - 1) % left.size(), next = (i + 1) % left.size();
            const glm::vec2 &a = poly[left[prev]], &b = poly[left[i]], &c = poly[left[next]];
            if (cross2(b - a, c - b) <= 0.0f) continue;  // a reflex corner is no ear
            bool blocked = false;
            for (size_t j = 0; j < left.size() && !blocked; ++j)
                blocked = j != prev && j != i && j != next && insideTriangle(poly[left[j]], a, b, c);
            if (blocked) continue;
            out.insert(out.end(), {left[prev], left[i], left[next]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return out;  // not a simple polygon
    }
    if (left.size() == 3) out.insert(out.end(), left.begin(), left.end());
    return out;
}

// The outline is taken by value because it may be reversed. Neighbouring points must differ, as
// their edges are normalised. The sides come from sweep and the two faces are added as separate
// meshes, so the faces stay flat in the shading.
Mesh slab(std::vector<glm::vec2> outline, float halfWidth, float bevel) {
    if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    // The chamfer's inner edge: each point moved in along its corner's mitre.
    std::vector<glm::vec2> inset(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 in0 = outline[i] - outline[(i + n - 1) % n], in1 = outline[(i + 1) % n] - outline[i];
        const glm::vec2 n0 = glm::normalize(glm::vec2(in0.y, -in0.x)), n1 = glm::normalize(glm::vec2(in1.y, -in1.x));
        const glm::vec2 mitre = glm::normalize(n0 + n1);
        // Dividing by the cosine between mitre and edge normal moves both edges in by exactly the
        // bevel: at a square corner 0.707 gives a shift of 1.41 bevels. The floor of 0.5 limits
        // the shift to two bevels at very sharp corners.
        inset[i] = outline[i] - mitre * (bevel / std::max(0.5f, glm::dot(mitre, n1)));
    }
    auto at = [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); };
    // The sides run from the +y face to the -y face.
    std::vector<Ring> rings(4);
    const float w = halfWidth;
    for (size_t i = 0; i < n; ++i) {
        rings[0].push_back(at(inset[i], w));
        rings[1].push_back(at(outline[i], w - bevel));
        rings[2].push_back(at(outline[i], -(w - bevel)));
        rings[3].push_back(at(inset[i], -w));
    }
    Mesh m = sweep(rings);
    const std::vector<uint32_t> cap = triangulate(inset);
    for (float side : {1.0f, -1.0f}) {
        Mesh face;
        for (size_t i = 0; i < n; ++i) face.positions.push_back(at(inset[i], side * halfWidth));
        // Counter-clockwise in x-z faces -y; the +y face takes each triangle reversed.
        for (size_t t = 0; t + 2 < cap.size(); t += 3) {
            const uint32_t second = cap[side > 0 ? t + 2 : t + 1], third = cap[side > 0 ? t + 1 : t + 2];
            face.indices.insert(face.indices.end(), {cap[t], second, third});
        }
        accumulateNormals(face);
        normalise(face);
        append(m, face);
    }
    return m;
}

// Keeps what has a dot product of 0 or less with the normal. The solid must be convex, so that the
// cut is a single outline that can be fanned from its centre, and the normal of unit length, as it
// becomes the cut face's vertex normal.
Mesh clip(const Mesh& convex, const glm::vec3& point, const glm::vec3& normal) {
    Mesh out;
    std::vector<float> side;
    for (const glm::vec3& p : convex.positions) side.push_back(glm::dot(p - point, normal));
    std::map<uint32_t, uint32_t> kept;                      // old vertex -> new
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> cut;  // edge crossing the plane -> new vertex
    std::vector<uint32_t> rim;
    auto keep = [&](uint32_t v) {
        auto [it, added] = kept.try_emplace(v, static_cast<uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(convex.positions[v]);
            out.normals.push_back(convex.normals[v]);
        }
        return it->second;
    };
    auto crossing = [&](uint32_t a, uint32_t b) {
        if (a > b) std::swap(a, b);  // the same point for both triangles on the edge
        auto [it, added] = cut.try_emplace({a, b}, static_cast<uint32_t>(out.positions.size()));
        if (added) {
            // Exactly one end is above 0, so the divisor cannot be 0. Distances of -1 and 3 give t
            // = 0.25, a quarter of the way from a to b.
            const float t = side[a] / (side[a] - side[b]);
            out.positions.push_back(glm::mix(convex.positions[a], convex.positions[b], t));
            out.normals.push_back(glm::normalize(glm::mix(convex.normals[a], convex.normals[b], t)));
            rim.push_back(it->second);
        }
        return it->second;
    };
    for (size_t i = 0; i + 2 < convex.indices.size(); i += 3) {
        // Walking the three edges in order keeps the winding. One kept corner leaves a triangle,
        // two leave a quad, three the whole triangle and none an empty polygon.
        std::vector<uint32_t> polygon;
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = convex.indices[i + static_cast<size_t>(k)];
            const uint32_t b = convex.indices[i + static_cast<size_t>((k + 1) % 3)];
            if (side[a] <= 0.0f) polygon.push_back(keep(a));
            if ((side[a] <= 0.0f) != (side[b] <= 0.0f)) polygon.push_back(crossing(a, b));
        }
        for (size_t k = 1; k + 1 < polygon.size(); ++k)
            out.indices.insert(out.indices.end(), {polygon[0], polygon[k], polygon[k + 1]});
    }
    if (rim.size() < 3) return out;
    // The cut face: the rim points in order round their centre, fanned from it.
    glm::vec3 centre(0.0f);
    for (uint32_t v : rim) centre += out.positions[v];
    centre /= static_cast<float>(rim.size());
    // u, w and the normal are right-handed, so rising angles run counter-clockwise seen from
    // outside and the fan faces along the normal.
    const glm::vec3 u = glm::normalize(out.positions[rim[0]] - centre), w = glm::cross(normal, u);
    auto angle = [&](uint32_t v) {
        const glm::vec3 d = out.positions[v] - centre;
        return std::atan2(glm::dot(d, w), glm::dot(d, u));
    };
    std::sort(rim.begin(), rim.end(), [&](uint32_t a, uint32_t b) { return angle(a) < angle(b); });
    const auto hub = static_cast<uint32_t>(out.positions.size());
    out.positions.push_back(centre);
    out.normals.push_back(normal);
    for (size_t k = 0; k < rim.size(); ++k) {
        // The rim points are copied with the flat normal, since the originals carry the normals of
        // the curved side and sharing them would blur the edge.
        out.positions.push_back(out.positions[rim[k]]);
        out.normals.push_back(normal);
    }
    const auto n = static_cast<uint32_t>(rim.size());
    for (uint32_t k = 0; k < n; ++k) out.indices.insert(out.indices.end(), {hub, hub + 1 + k, hub + 1 + (k + 1) % n});
    return out;
}

// The part must be another mesh than the target, which grows while the part is read. Indices keep
// their order, so a mirroring transform would turn the triangles inside out.
void append(Mesh& to, const Mesh& part, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(to.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling, which the transform
    // itself would not; it needs a transform that can be inverted.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        to.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        to.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
    }
    for (uint32_t index : part.indices) to.indices.push_back(base + index);
}

}  // namespace orb::shapes
