#pragma once

#include "board/controller.h"

namespace orb {

// The computer opponent's bookkeeping, prepared with the game.
// Its tried-direction tables: every row gets a new zero-filled
// array (5 entries, 15 for queen and genie), then the rows in use are cleared.
void initTriedDirections(Controller& c);
void resetTriedDirections(Controller& c);
// Clears the tried flags of the kinds the rule set has.
void resetTried(Controller& c);
// A person's selection against the Infinity computer clears its leap-try and
// tried flags (the matador's excepted).
void resetSelectionBookkeeping(Controller& c);

}  // namespace orb
