#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/input.h"

namespace orb {

class Object;
class Scene;
class MeshLibrary;

struct Hit {
    Object* object = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// Every active collider along the ray, nearest first.
std::vector<Hit> raycastAll(const Scene& scene, const MeshLibrary& meshes, const Ray& ray);

// Camera matrices. A camera looks down its own -z axis.
glm::mat4 viewMatrix(const Object& camera);
glm::mat4 projectionMatrix(const Object& camera, float aspect);

// The ray from a camera through a screen point (pixels, origin top-left).
Ray screenRay(const Object& camera, glm::vec2 pixel, glm::ivec2 screen);

// A sphere as a camera's view shows it in a window of that size: the middle
// of its picture and the picture's radius, in pixels (origin top-left).
struct ScreenDisc {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};
// Given the camera's world matrix (its pose), which need not be its own now;
// nothing when the camera stands inside the sphere or it lies behind it.
std::optional<ScreenDisc> sphereOnScreen(const Object& camera, const glm::mat4& pose, glm::vec3 centre, float radius,
                                         glm::vec2 screen);

// A ray from outside the ball (centred on the origin) straight at the centre
// of what a click on the object would hit, as if the ball had been turned to
// face it.
Ray rayFacing(const Object& object, const MeshLibrary& meshes);

// Ray against one triangle (Moller-Trumbore); the distance along the ray on a hit.
std::optional<float> rayTriangle(const Ray& ray, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
std::optional<float> raySphere(const Ray& ray, const glm::vec3& center, float radius);

}  // namespace orb
