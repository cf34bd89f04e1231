#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/cell_bits.h"

namespace orb {

// Cell object name "row<r>col<c>".
std::string cellName(int row, int col);
// The board cell a cell object name names exactly (no leading zeros, rows
// 1 to 12, columns 1 to 24); none for any other text.
std::optional<ball::Cell> cellFromName(std::string_view name);

}  // namespace orb
