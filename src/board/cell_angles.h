#pragma once

#include <glm/vec3.hpp>

namespace orb {

// The cell-angle grid: the Euler angles (degrees) that stand a model pivot on a cell.
float rowAngle(int row);     // rows 1..12
float columnAngle(int col);  // columns 1..24, in (-180, 180]
inline glm::vec3 cellAngles(int row, int col) { return {rowAngle(row), columnAngle(col), 0.0f}; }

}  // namespace orb
