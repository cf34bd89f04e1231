#pragma once

#include "board/profile.h"

namespace orb {

class Engine;
class Scene;
class ModeController;
class Object;

// Builds the game scene of a controller: the ball with its cells, x-cells,
// pieces and pivots, the marker object, the cameras, the user interface and
// the controller itself. Returns the controller.
ModeController& buildGameScene(Scene& scene, const Profile& profile);

// The ball with its core, cells and x-cells, as the object "ball".
Object& buildBallCells(Scene& scene);
// The carrier "camzoom" with the main camera "regcam" and the hidden "biggercam".
void buildCameras(Scene& scene);

// Registers the six game scenes under their scene names.
void registerGameScenes(Engine& engine);

// Piece colours of the two sides.
namespace piece_colors {
inline constexpr float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float black[4] = {0.13f, 0.13f, 0.15f, 1.0f};
}  // namespace piece_colors

}  // namespace orb
