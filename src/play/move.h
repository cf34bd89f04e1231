#pragma once

#include "board/move.h"
#include "rules/ball.h"

namespace orb {

// Where a move comes from. The application's steps are the same for all;
// what they do differently is a row per source (apply.cpp).
enum class Source {
    CellClick,   // the person's click on a cell
    EnemyClick,  // the person's click on an enemy piece, a capture
    Computer,    // the computer's commit
    Received,    // the move the other device made, from the move broadcast
};

}  // namespace orb
