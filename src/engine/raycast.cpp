/*
 * Finds what a world ray hits and converts between the world and window pixels. raycastAll tests
 * the active colliders, spheres in world space and meshes in their object's local space, and sorts
 * the hits by world distance. screenRay and sphereOnScreen both go through projectionMatrix, so
 * picking follows the same lens zoom and shift as the picture. Matrices are worked out afresh on
 * each call, so a result holds only until an object or camera moves.
 */
#include "engine/raycast.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/mesh.h"
#include "engine/scene.h"

namespace orb {

std::optional<float> rayTriangle(const Ray& ray, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    constexpr float kEps = 1e-9f;
    glm::vec3 e1 = b - a, e2 = c - a;
    glm::vec3 p = glm::cross(ray.direction, e2);
    float det = glm::dot(e1, p);
    // Near zero the ray runs parallel to the triangle's plane or the triangle has no area, and the
    // division below would blow up. The sign is not tested, so a triangle is hit from both faces.
    if (std::fabs(det) < kEps) return std::nullopt;
    float inv = 1.0f / det;
    glm::vec3 s = ray.origin - a;
    // Edges and corners count as inside, with a little slack, so that a ray
    // through a vertex shared by several triangles cannot slip between them.
    constexpr float kSlack = 1e-5f;
    float u = glm::dot(s, p) * inv;
    if (u < -kSlack || u > 1.0f + kSlack) return std::nullopt;
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(ray.direction, q) * inv;
    if (v < -kSlack || u + v > 1.0f + kSlack) return std::nullopt;
    // t counts in lengths of ray.direction, which need not be a unit vector here.
    float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<float> raySphere(const Ray& ray, const glm::vec3& center, float radius) {
    glm::vec3 oc = ray.origin - center;
    // The quadratic takes its leading coefficient as 1, so the direction must have unit length.
    // From (0, 0, 5) along -z at a unit sphere round the origin, b = -5, c = 24 and disc = 1, so t
    // = 5 - 1 = 4.
    float b = glm::dot(oc, ray.direction);
    float c = glm::dot(oc, oc) - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float sq = std::sqrt(disc);
    float t = -b - sq;
    if (t < 0.0f) t = -b + sq;  // starting inside the sphere
    if (t < 0.0f) return std::nullopt;
    return t;
}

namespace {

// Hit distance of one collider, in world units along the (unit) world ray.
std::optional<float> hitCollider(const Object& o, const MeshLibrary& meshes, const Ray& ray) {
    const Collider& col = *o.collider;
    glm::mat4 world = o.worldMatrix();
    if (col.shape == Collider::Shape::Sphere) {
        glm::vec3 c = glm::vec3(world * glm::vec4(col.center, 1.0f));
        // The x axis alone gives the scale, so a sphere collider presumes uniform scaling.
        float scale = glm::length(glm::vec3(world[0]));
        return raySphere(ray, c, col.radius * scale);
    }
    const Mesh* mesh = meshes.find(col.mesh);
    if (!mesh || mesh->indices.empty()) return std::nullopt;
    // Test in local space, then measure the distance in world space.
    glm::mat4 inv = glm::inverse(world);
    Ray local;
    local.origin = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
    // w = 0 keeps the translation out of a direction. The length is left as it comes, 0.5 for an
    // object scaled by 2, so that t means the same point on the local and the world ray.
    local.direction = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
    glm::vec3 centre = 0.5f * (mesh->boundsMin + mesh->boundsMax);
    float reach = 0.5f * glm::length(mesh->boundsMax - mesh->boundsMin);
    {
        // raySphere needs a unit direction, hence the separate copy. A miss of the ball round the
        // mesh's bounds spares the triangle loop, and the small margin lets a ray grazing a corner
        // through.
        Ray unit{local.origin, glm::normalize(local.direction)};
        if (!raySphere(unit, centre, reach + 1e-4f)) return std::nullopt;
    }
    std::optional<float> best;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        auto t = rayTriangle(local, mesh->positions[mesh->indices[i]], mesh->positions[mesh->indices[i + 1]],
                             mesh->positions[mesh->indices[i + 2]]);
        if (t && (!best || *t < *best)) best = t;
    }
    if (!best) return std::nullopt;
    glm::vec3 p = glm::vec3(world * glm::vec4(local.origin + *best * local.direction, 1.0f));
    return glm::length(p - ray.origin);
}

}  // namespace

std::vector<Hit> raycastAll(const Scene& scene, const MeshLibrary& meshes, const Ray& ray) {
    std::vector<Hit> hits;
    for (const auto& up : scene.objects()) {
        const Object& o = *up;
        if (!o.collider || !o.activeInHierarchy()) continue;
        if (auto t = hitCollider(o, meshes, ray))
            hits.push_back(Hit{const_cast<Object*>(&o), *t, ray.origin + *t * ray.direction});
    }
    // Hits at equal distance keep the scene's creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    return hits;
}

Ray rayFacing(const Object& o, const MeshLibrary& meshes) {
    const glm::mat4 w = o.worldMatrix();
    glm::vec3 centre = o.worldPosition();
    if (o.collider) {
        // A mesh collider is aimed at through the middle of its mesh's bounds; if the library
        // lacks the mesh, the collider's own centre serves.
        const Mesh* m = o.collider->shape == Collider::Shape::Mesh ? meshes.find(o.collider->mesh) : nullptr;
        glm::vec3 local = m ? 0.5f * (m->boundsMin + m->boundsMax) : o.collider->center;
        centre = glm::vec3(w * glm::vec4(local, 1.0f));
    }
    // A centre at the origin has no outward direction to normalise, so +z stands in. A centre at
    // (0, 0, 1) gives a ray from (0, 0, 11) along -z.
    const glm::vec3 out = glm::length(centre) > 1e-6f ? glm::normalize(centre) : glm::vec3(0, 0, 1);
    return Ray{centre + out * 10.0f, -out};
}

glm::mat4 viewMatrix(const Object& camera) {
    glm::mat4 w = camera.worldMatrix();
    // Cameras are not scaled; strip any scale so the view stays rigid.
    for (int i = 0; i < 3; ++i) w[i] = glm::vec4(glm::normalize(glm::vec3(w[i])), 0.0f);
    return glm::inverse(w);
}

glm::mat4 projectionMatrix(const Object& camera, float aspect) {
    const Camera& c = camera.camera ? *camera.camera : Camera{};
    // In a tall window the width is the narrower side: the vertical field
    // of view widens until the horizontal one is fovY.
    const float halfTan = std::tan(glm::radians(0.5f * c.fovY)) / std::min(aspect, 1.0f);
    // The lens acts on the picture: x' = zoom x + shift w, likewise y.
    glm::mat4 lens(1.0f);
    lens[0][0] = lens[1][1] = c.lensZoom;
    // The shift sits in the fourth column, so it is multiplied by w and comes out of the
    // perspective divide as a constant offset. With zoom 2 and shift 0.5, a point at x = 0.2 lands
    // at 0.9.
    lens[3][0] = c.lensShift.x;
    lens[3][1] = c.lensShift.y;
    // With fovY 45 and aspect 0.5, halfTan is 0.414 / 0.5 = 0.828, a vertical field of about 79
    // degrees, which leaves 45 across the width.
    return lens * glm::perspective(2.0f * std::atan(halfTan), aspect, c.nearZ, c.farZ);
}

std::optional<ScreenDisc> sphereOnScreen(const Object& camera, const glm::mat4& pose, glm::vec3 centre, float radius,
                                         glm::vec2 screen) {
    // Position and axes come from pose; the camera object supplies only its lens, field of view
    // and clip planes.
    glm::mat4 rigid = pose;
    for (int i = 0; i < 3; ++i) rigid[i] = glm::vec4(glm::normalize(glm::vec3(rigid[i])), 0.0f);
    const glm::vec3 eye(rigid[3]);
    const float distance = glm::length(centre - eye);
    // Past this test radius / distance is below 1, which the asin below needs to give a finite
    // tangent.
    if (distance <= radius) return std::nullopt;
    const glm::mat4 clip = projectionMatrix(camera, screen.x / std::max(screen.y, 1.0f)) * glm::inverse(rigid);
    auto pixel = [&](glm::vec3 world) -> std::optional<glm::vec2> {
        const glm::vec4 c = clip * glm::vec4(world, 1.0f);
        // At w of zero or less the point is level with the eye or behind it, and the divide would
        // fail or mirror it into the picture.
        if (c.w <= 0.0f) return std::nullopt;
        return glm::vec2((c.x / c.w + 1.0f) * 0.5f * screen.x, (1.0f - c.y / c.w) * 0.5f * screen.y);
    };
    // The rays from the eye that touch the sphere meet the plane through its
    // centre, across the line of sight, this far from the centre.
    const float reach = distance * std::tan(std::asin(radius / distance));
    const glm::vec3 right(rigid[0]), up(rigid[1]);
    const auto middle = pixel(centre), across = pixel(centre + reach * right), above = pixel(centre + reach * up);
    if (!middle || !across || !above) return std::nullopt;
    // Perspective stretches a sphere's picture away from the middle of the view, so the larger of
    // the two measured extents is taken.
    return ScreenDisc{*middle, std::max(glm::length(*across - *middle), glm::length(*above - *middle))};
}

Ray screenRay(const Object& camera, glm::vec2 pixel, glm::ivec2 screen) {
    float w = static_cast<float>(std::max(1, screen.x)), h = static_cast<float>(std::max(1, screen.y));
    // Pixel y runs down and ndc y runs up, hence the flip: in an 800 by 600 window, pixel (200,
    // 150) becomes (-0.5, 0.5).
    glm::vec2 ndc{2.0f * pixel.x / w - 1.0f, 1.0f - 2.0f * pixel.y / h};
    glm::mat4 inv = glm::inverse(projectionMatrix(camera, w / h) * viewMatrix(camera));
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    // The near and far points give only the direction. Starting at the camera itself makes hit
    // distances count from the eye, not from the near plane.
    return Ray{glm::vec3(camera.worldPosition()), glm::normalize(b - a)};
}

}  // namespace orb
