#pragma once

#include <glm/geometric.hpp>

#include "support/game.h"

namespace orb::test {

// A pointer click aimed from outside the ball straight at an object's centre,
// as the headless driver's `tap` does.
inline void tap(Game& g, const std::string& name) {
    g.engine().input().setRayOverride(rayFacing(g.object(name), g.engine().meshes()));
    g.engine().input().setPointerButton(0, true);
    g.frames(1);
    g.engine().input().setPointerButton(0, false);
    g.frames(1);
    g.engine().input().setRayOverride(std::nullopt);
}

}  // namespace orb::test
