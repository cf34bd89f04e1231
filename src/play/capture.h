#pragma once

#include "board/controller.h"

namespace orb {

// Takes every piece of the side not named by `turncolor` that stands on
// (`tryPositionX`, `tryPositionY`): entry to zeros, model parked, `killed` 1;
// taking a king clears that side's alive flag.
void killenemy(Controller& c);

}  // namespace orb
