#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "board/pieces.h"
#include "engine/mesh.h"

namespace orb {

// Geometry of the ball (radius 1, centre at the origin).
namespace ball {
inline constexpr float kRadius = 1.0f;
inline constexpr float kCoreRadius = 0.985f;  // the ball under the tiles
inline constexpr float kTileDepth = 0.012f;   // tiles stand this far above the core
// Unit direction of the cell angles (degrees) under the pivots' Euler order.
glm::vec3 direction(float rowAngle, float columnAngle);
// The row-angle band and column-angle band of a cell's tile.
void cellBounds(int row, int col, float& x0, float& x1, float& y0, float& y1);
}  // namespace ball

// Mesh names in the library. A tile's shape in its cell's frame depends on
// the row alone, so the 24 cells of a row share one mesh, which the window
// draws as one batch.
std::string cellMeshName(int row);   // the tile's top: the cell object
std::string xcellMeshName(int row);  // the tile's rim: the x-cell
std::string pieceMeshName(Kind kind);
// Pieces are picked by a slim upright cylinder round their axis, so that on the
// narrow polar cells a click meets the piece of that cell and not a neighbour's.
std::string pieceColliderName(Kind kind);
inline constexpr float kPieceColliderRadius = 0.042f;
inline constexpr const char* kCoreMesh = "ball_core";

// Builds every mesh the game scenes use, once per library.
void buildMeshes(MeshLibrary& meshes);

// The mesh of one piece kind: it stands on its local origin with +z up
// (outward from the ball), a little under 0.2 tall.
Mesh pieceMesh(Kind kind);

}  // namespace orb
