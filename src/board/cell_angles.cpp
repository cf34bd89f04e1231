/*
 * Turns a board cell into pivot angles, rows by table (0 outside 1 to 12) and columns in 15-degree
 * steps.
 */
#include "board/cell_angles.h"

#include <array>
#include <cstddef>

namespace orb {

float rowAngle(int row) {
    static constexpr std::array<float, 13> kAngles{0, -79, -68, -53, -38, -23, -8, 7, 22, 37, 52, 67, 79};
    return (row >= 1 && row <= 12) ? kAngles[static_cast<size_t>(row)] : 0.0f;
}

// Column 13 is 0 and column 24 is 165; the formula would give -180 for column 1, hence the special
// case.
float columnAngle(int col) { return col == 1 ? 180.0f : 15.0f * static_cast<float>(col - 13); }

}  // namespace orb
