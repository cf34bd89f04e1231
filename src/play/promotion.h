#pragma once

#include "board/controller.h"

namespace orb {

// Parks the models of the spare promotion pieces (queens 1..14 and, in
// Infinity, genies 1..9 of both sides) at the park position.
void setPromotePieces(Controller& c);

}  // namespace orb
