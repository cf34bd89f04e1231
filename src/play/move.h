#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "board/pieces.h"
#include "rules/ball.h"

namespace orb {

// One move as the board takes it, made once where the move comes in (the
// person's click, the computer's commit, the move received from the other
// device) and applied by applyMove, which reads nothing else about it.
struct Move {
    PieceId piece;
    ball::Cell from, to;
    glm::vec3 angles{0.0f};             // the model pivot's Euler angles on `to`
    std::optional<PieceId> captured;    // the first piece the move takes on `to`
    std::optional<PieceId> promotion;   // the queen or genie the piece becomes there
};

// Where a move comes from. The application's steps are the same for all;
// what they do differently is a row per source (apply.cpp).
enum class Source {
    CellClick,   // the person's click on a cell
    EnemyClick,  // the person's click on an enemy piece, a capture
    Computer,    // the computer's commit
    Received,    // the move the other device made, from the move broadcast
};

}  // namespace orb
