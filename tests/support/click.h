#pragma once

#include <glm/geometric.hpp>

#include "support/game.h"

namespace orb::test {

// A pointer click aimed from outside the ball straight at an object's centre,
// as the headless driver's `tap` does.
inline void tap(Game& g, const std::string& name) {
    Object& o = g.object(name);
    glm::vec3 at = o.worldPosition();
    if (o.collider && o.collider->shape == Collider::Shape::Mesh)
        if (const Mesh* m = g.engine().meshes().find(o.collider->mesh))
            at = glm::vec3(o.worldMatrix() * glm::vec4(0.5f * (m->boundsMin + m->boundsMax), 1.0f));
    glm::vec3 out = glm::normalize(at);
    g.engine().input().setRayOverride(Ray{at + out * 10.0f, -out});
    g.engine().input().setPointerButton(0, true);
    g.frames(1);
    g.engine().input().setPointerButton(0, false);
    g.frames(1);
    g.engine().input().setRayOverride(std::nullopt);
}

}  // namespace orb::test
