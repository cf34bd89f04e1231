#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/pieces.h"

namespace orb {

// One value per piece kind, indexed by the kind.
template <class T>
struct PerKind {
    std::array<T, kKindCount> items{};
    T& operator[](Kind k) { return items[static_cast<size_t>(k)]; }
    const T& operator[](Kind k) const { return items[static_cast<size_t>(k)]; }
};

// The computer's marks on its own pieces, each list indexed by piece number.
// The lists are sized once, from the marks table (play/bookkeeping.cpp): in
// the offline controllers for the kinds of their rule set, empty elsewhere.
struct ComputerMarks {
    PerKind<std::vector<int>> locked;   // moving the piece was found to expose a more valuable one
    PerKind<std::vector<int>> protect;  // the threatened piece is defended by another
    PerKind<std::vector<int>> tried;    // the quiet mover is not to pick it again
    PerKind<std::vector<std::vector<int>>> directions;  // per piece, the direction codes its quiet mover drew
    int kingLocked = 0;
    std::vector<int> spunned;  // the knight and jester movers' leap-try flags
};

// The computer's state (offline controllers): its flags, the attacker's
// cell, the numbers, pieces and kind its routines hand on and its marks on
// its own pieces.
struct ComputerState {
    bool kingUltraDanger = false, alreadyMoved = false, overRide = false, isDanger = false;
    int attackerX = 0, attackerY = 0, spun2 = 0;
    // The number of the piece a mover drew or was handed; a rescue handler
    // handed none keeps the last one's.
    int spun = 0;
    std::optional<PieceId> selected3;  // the piece a computer routine works with: a rescue's attacker
    int selected4 = 0;                 // the threatened piece's number; for the king's rescue the attacker's
    std::optional<Kind> guessWhom;     // the threatened kind, for the block searches
    ComputerMarks marks;
};

}  // namespace orb
