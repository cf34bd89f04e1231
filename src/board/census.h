#pragma once

#include <vector>

#include "board/cell_bits.h"
#include "board/pieces.h"
#include "board/profile.h"

namespace orb {

struct Position;

inline constexpr int kCensusLength = 200;

// The piece of each used census slot, in slot order (96 slots in Infinity,
// 80 in Classic); the slots above them hold (0, 0) all game.
const std::vector<PieceId>& censusSlots(RuleSet rules);

// The board cells the used census slots name: `Position::censusCells`,
// which the move checks read as the pieces in a move's way instead of the
// slots themselves. recordGrid and maketeam keep it in step with
// `censusX`/`censusY`. Any other code that writes census slots calls
// censusChanged after its writes, and again after it puts them back (a trial
// move): it rebuilds the cells from the slots. Writes to the registry alone
// need no call; the census follows the registry only through recordGrid.
void censusChanged(Position& p);
// The cells the slots name now, as censusChanged computes them.
CellBits censusCellsOf(const Position& p);

}  // namespace orb
