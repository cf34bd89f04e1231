#pragma once

#include "computer/computer.h"

namespace orb {

// The computer's turn against the person: a fixed cascade of stages, each
// of which commits one move or reports that it made none. The person's move
// schedules computerMove after 1 second, glitch after 2 and dontGlitch after
// 3; a move committed by the computer cancels the retries still pending.

// The full turn: the pass chain (per kind in value order its hit list, then
// its rescue pass), the promotion blocks, then the quiet-move wheel. Acts only
// while black is to move and the black king is on the board.
bool computerMove(TrialMoves& k);
// The retry: computerMove once more while `turncolor` names black.
bool glitch(TrialMoves& k);
// The quiet-move wheel alone, while black is to move; when it finds nothing,
// the computer plays, in piece value order (the king last), its first legal
// move after which white can take neither its king nor the moved piece, else
// the first that keeps its king safe, else its first legal move, so that the
// game never waits on it.
bool dontGlitch(TrialMoves& k);
// Toggles `overRide`: while set, the person's moves start no computer turn.
void OverRide(ComputerState& s);

}  // namespace orb
