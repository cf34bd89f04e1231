#pragma once

#include "play/controller.h"

namespace orb {

// The start of a game: each part reset for a new game, the scene's objects
// looked up, the side to move (and online the clock and the draw of sides),
// the board laid out and shown, and the calls one second later that fix
// this device's side and hide the end banners.
void startGame(Controller& c);

}  // namespace orb
