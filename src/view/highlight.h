#pragma once

#include "board/controller.h"

namespace orb {

// Empties the list of cells lit by straight highlighting and its count.
void resetRanged(Controller& c);

}  // namespace orb
