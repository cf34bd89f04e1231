#pragma once

#include <vector>

#include "board/pieces.h"
#include "board/profile.h"

namespace orb {

inline constexpr int kCensusLength = 200;

// The piece of each used census slot, in slot order (96 slots in Infinity,
// 80 in Classic); the slots above them hold (0, 0) all game.
const std::vector<PieceId>& censusSlots(RuleSet rules);

}  // namespace orb
