#pragma once

#include "board/controller.h"

namespace orb {

// Turns the model pivot of the piece `selected` onto the target cell and keeps
// the angles in `MoveX`: from the parsed cell name (`spays`, `spot3`) ...
void movebone(Controller& c);
// ... or from (`tryPositionX`, `tryPositionY`), for a capture by an enemy click.
void movebone2(Controller& c);

}  // namespace orb
