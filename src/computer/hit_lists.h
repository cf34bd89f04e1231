#pragma once

#include "computer/computer.h"

namespace orb {

// The king capture search (hitListKing): every live black piece in the rule
// set's attacker order, pawns first and the king last, makes a trial move
// onto the white king's cell; the first legal one takes the king, and
// `alreadyMoved` is set. No pin test, no cell test, no lock mark.
bool hitListKing(Computer& k);

// The hit list against a white kind in the controller's rule set, trying
// every piece of the kind (the argument 20); null for a kind without one.
Stage hitListOf(const Profile& p, Kind target);

}  // namespace orb
