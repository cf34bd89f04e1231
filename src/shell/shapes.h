#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/mesh.h"

namespace orb::shapes {

// Closed solids built in code for the piece models. Each has outward-facing
// counter-clockwise triangles and normals averaged over the faces around
// each vertex; parts join into one mesh with append().

using Ring = std::vector<glm::vec3>;

// Rings of equal size, each joined to the next. Each ring winds
// counter-clockwise seen from the side the rings advance to; a ring of one
// repeated point closes the surface there; a ring repeated makes a sharp edge.
Mesh sweep(const std::vector<Ring>& rings);

// Bends a lathe vertex: gets the point and its angle about +z (radians).
using Warp = std::function<glm::vec3(const glm::vec3& point, float angle)>;

// A turned profile: (radius, height) pairs from the base up, swept about +z.
// A point repeated twice makes a sharp edge; a radius of 0 closes the solid.
Mesh lathe(const std::vector<std::pair<float, float>>& profile, int segments, const Warp& warp = {});

// A ball of that radius centred at `centre`.
Mesh ball(float radius, const glm::vec3& centre, int rings, int segments);

// A round tube along a path, radius per path point, with closed ends.
Mesh tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments);

// An axis-aligned box centred at the origin.
Mesh box(const glm::vec3& halfSize);

// A slab: a simple polygon in the x-z plane extruded across y to
// -halfWidth..halfWidth, its faces chamfered by `bevel`.
Mesh slab(std::vector<glm::vec2> outline, float halfWidth, float bevel);

// The part of a closed convex solid on the side of the plane that `normal`
// points away from, closed by a flat face on the plane.
Mesh clip(const Mesh& convex, const glm::vec3& point, const glm::vec3& normal);

// Adds the part to the mesh, moved by the transform.
void append(Mesh& to, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));

// Triangles (index triples) covering a simple counter-clockwise polygon.
std::vector<uint32_t> triangulate(const std::vector<glm::vec2>& polygon);

}  // namespace orb::shapes
