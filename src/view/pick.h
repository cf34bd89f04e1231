#pragma once

#include <optional>

#include "board/position.h"
#include "engine/raycast.h"
#include "view/scene_refs.h"

namespace orb {

// What a click along the ray lands on: the first collider it meets, except
// that a piece of the selected piece's own side gives way to a lit cell
// behind it. Such a piece never stands on a lit cell, so where its model
// leans over one from the next cell (near the rim of the ball, seen
// slantwise) the click is meant for the lit cell; an enemy piece standing on
// that cell takes it as its cell's. With nothing selected (`selected`), or
// nothing lit behind the piece, the first collider.
std::optional<Hit> pickTarget(const Position& p, const std::optional<PieceId>& selection, SceneRefs& scene,
                              const Ray& ray);

}  // namespace orb
