#pragma once

#include <optional>

#include "play/controller.h"

namespace orb {

// The frame update of a mode controller: markers, the end of the game, the
// side to move, the turn signs and the click of this frame.
void frameUpdate(Controller& c);
// `turncolor` from `thisturn`, unless that side is lost.
void turnChanger(const Position& p, MoveUnderTest& m);
// Fixes this device's side one second after the start and opens the game to clicks.
void setTeam(Controller& c);
// The side this device plays as the choice of sides will fix it: offline
// white; online once the host's draw has arrived, else none.
std::optional<Side> sideOfThisDevice(const Profile& p, const Exchange& x);
// Hides the end banners one second after the start.
void closeShit(SceneRefs& scene);
// Resets the looks of the genie pieces before a click (Infinity).
void clearGenies(SceneRefs& scene);
// The side to move set, and a side lost, with the change bit of the
// replicated field marked when it changed (online).
void setTurn(Position& p, Exchange& x, int turn);
void loseSide(Position& p, Exchange& x, Side s);
// One step of the online turn clock of this device's side.
void clockStep(Controller& c);

}  // namespace orb
