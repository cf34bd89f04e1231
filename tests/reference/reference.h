#pragma once

#include <string>

#include "play/controller.h"
#include "rules/ball.h"
#include "rules/kinds.h"

// The move checks and a selection's highlighting as they were written before
// they ran on precomputed tables: every check steps its rays, every probe
// reads the registry, every scan visits all 288 cells. Slow and plain, kept
// for the differential tests to compare the production code with.
namespace orb::reference {

// The kind of a key by searching it for each kind word in the table's order.
const KindRules* kindOfKey(std::string_view key);
// The key of the piece loaded into the move under test, as the text fields held it.
std::string chosenKey(const Controller& c);

// As orb::rangeValid, orb::moveAllowed, orb::checkspot, orb::sideHolds.
void rangeValid(Controller& c);
bool moveAllowed(const Controller& c, Kind kind, Side side, ball::Cell from, ball::Cell to, bool ownPieceTest);
void checkspot(Controller& c);
bool sideHolds(const Controller& c, Side s, ball::Cell cell);

// As orb::resetSpaceHighlights, orb::lightDestinations and orb::SelectPiece.
void resetSpaceHighlights(Controller& c);
void lightDestinations(Controller& c);
void SelectPiece(Controller& c, const std::string& n);

}  // namespace orb::reference
