#pragma once

#include "engine/color.h"
#include "view/scene_refs.h"

namespace orb {

namespace board_colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color orange{1.0f, 0.294f, 0.0f, 1.0f};
inline constexpr Color green{0.04f, 0.39f, 0.0f, 1.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace board_colors

// The fixed colour of cell (row, col), the same for both cell sets.
Color boardColor(int row, int col);

// Paints all 288 cell objects and then all 288 x-cells in their pattern
// colour, which also wipes the last-move marker colours. A cell without an
// object, renderer or material is logged once and skipped.
void setColors(SceneRefs& scene);

}  // namespace orb
