#pragma once

#include <optional>

#include "board/controller.h"
#include "rules/ball.h"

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
// The piece `piece` becomes when it ends a move on `to`: a pawn on its
// promotion column the queen of its number, a delegate (Infinity) the genie
// of its number; none otherwise.
std::optional<PieceId> promotionOf(const Controller& c, const PieceId& piece, ball::Cell to);

}  // namespace orb
