#pragma once

#include <optional>
#include <string>

#include "board/controller.h"

namespace orb {

// The cell click: checks the move of the piece `selected` onto the cell that
// was hit and, when legal, applies it. `hit` is the name of the object the
// click's ray hit, if any.
void SelectSpace(Controller& c, const std::optional<std::string>& hit);
// The enemy click: checks and applies the capture of the piece that was hit;
// an illegal one drops the selection and clears the highlights.
void hitEnemy(Controller& c, const std::optional<std::string>& hit);
// The end-of-move reset of the moved piece and the selection.
void resetthings(Controller& c);

// The computer's commit of the move under test (`selected` onto the cell
// named in `selected2`), when `isValid` holds: the cell click's steps from
// the capture to the switch of the side to move, without the record of the
// person's move, the second shader reset and the markers; `isValid` stays
// set as the sign of a committed move. The move is checked again first and
// nothing is played unless it is legal now.
void executeComp(Controller& c);

// The sound of an applied move: the capture clip, or the move clip at 0.1.
void moveSound(Controller& c);

}  // namespace orb
