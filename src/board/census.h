#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/cell_bits.h"
#include "board/pieces.h"
#include "board/profile.h"

namespace orb {

inline constexpr int kCensusLength = 200;

// The piece of each used census slot, in slot order (96 slots in Infinity,
// 80 in Classic); the slots above them hold (0, 0) all game.
const std::vector<PieceId>& censusSlots(RuleSet rules);

// The board cells the used census slots of the rule set name
// (`Position::censusCells`, from its slots `censusX` and `censusY`), which
// the move checks read as the pieces in a move's way instead of the slots
// themselves: the cells the slots name now. The position's steps that write
// the census (its start, a move's change, a rebuilding trial and its undo,
// the end of an Edit) set the cells from it; a trial that passes over the
// cell its mover left leaves both as they were.
CellBits censusCellsOf(RuleSet rules, std::span<const int32_t> censusX, std::span<const int32_t> censusY);

}  // namespace orb
