#pragma once

#include "board/position.h"
#include "rules/move_under_test.h"
#include "view/probes.h"
#include "view/scene_refs.h"

namespace orb {

// Empties the list of cells lit by straight highlighting and its count.
void resetRanged(HighlightProbes& h, const Profile& p);

// Every cell object back to the plain shader; `highLightMarker` ends on the last cell.
void resetSpaceHighlights(HighlightProbes& h, SceneRefs& scene);

// Lights the cells the piece `chosenPiece` on (`currentPositionX`,
// `currentPositionY`) may move to: the pole-crossing rays first, then the
// destination scans. Lights only; callers clear first. A lit cell is one a
// click would accept were the piece's side to move.
void lightDestinations(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);

// The parts of it, each on its own: the five pole-ray entries in the order
// the selection runs them, and the destination scan.
void highMatador(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);
void highBishop(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);
void reverseRook(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);
void reverseGhost(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);
void goNinja(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);
void spaceHighlight(const Position& p, const MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);

}  // namespace orb
