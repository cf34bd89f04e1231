#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "board/cell_bits.h"
#include "board/profile.h"
#include "board/registry.h"

namespace orb {

// The position: the registry and the census that follows it, the cell-angle
// grid a move's angles come from, which sides are alive, the side to move,
// and the cell a trial move has left (`movingX`, `movingY`), which the move
// checks pass over.
//
// What changes it: the change of a move and the turn's switch
// (play/position.h); the start (the starting position, the side to move);
// the computer's trial guards, which put back what they wrote, and its
// stages' pass-over reset (clearPassOver); a loss on time (play/turn.h)
// and the online exchange (the side to move and the lost sides); and the
// driver's fixture steps, its `set` and the white computer's mirror of the
// board (app/).
struct Position {
    explicit Position(const Profile& p);

    const Profile& profile;
    Registry registry;
    std::vector<int32_t> censusX, censusY;  // 200 each once the game has started
    // The board cells the used census slots name; see censusChanged.
    CellBits censusCells;
    std::array<std::vector<glm::vec3>, 13> rowcol;  // rowcol[r] is `row<r>col`, 25 triples
    bool whitealive = true, blackalive = true, bluealive = false, redalive = false;
    int thisturn = 0;  // the side to move by its code (pieces.h), as replicated and printed
    // Offline, the row and column the move checks pass over (0: none).
    int movingX = 0, movingY = 0;

    // The side to move; none while `thisturn` holds no side's code.
    std::optional<Side> sideToMove() const { return sideOfCode(thisturn); }
    bool alive(Side s) const { return s == Side::White ? whitealive : blackalive; }

    // No cell passed over: the computer's stages set it before the trials
    // and moves that judge the board as it stands.
    void clearPassOver() { movingX = movingY = 0; }
};

}  // namespace orb
