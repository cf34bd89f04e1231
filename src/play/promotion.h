#pragma once

#include "board/controller.h"

namespace orb {

// Parks the models of the spare promotion pieces (queens 1..14 and, in
// Infinity, genies 1..9 of both sides) at the park position.
void setPromotePieces(Controller& c);

// A pawn on a promotion column of its side (white 6 or 20, black 8 or 18)
// becomes the queen of its number. Offline only the first qualifying pawn
// promotes (its entry becomes 0, 1200, 1200); online every qualifying pawn
// promotes (entry zeros). The caller rebuilds the census afterwards.
void promotePawn(Controller& c);
// Every delegate on a promotion column becomes the genie of its number (Infinity).
void promoteDelegate(Controller& c);

bool onPromotionColumn(Side s, int col);

}  // namespace orb
