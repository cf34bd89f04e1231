#pragma once

#include "board/controller.h"

namespace orb {

// Fixes this device's side one second after the start and opens the game to clicks.
void setTeam(Controller& c);
// Hides the end banners one second after the start.
void closeShit(Controller& c);

}  // namespace orb
