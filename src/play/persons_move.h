#pragma once

#include <string>

namespace orb {

// The person's last move against the computer (offline): the object name of
// the piece that moved and the cell it left. Written once per move, by the
// move application; the computer's promotion blocks answer it and read it
// only.
struct PersonsMove {
    std::string previousPiece;
    int formerSpotX = 0, formerSpotY = 0;
};

}  // namespace orb
