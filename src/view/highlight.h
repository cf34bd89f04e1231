#pragma once

#include <optional>

#include "board/position.h"
#include "view/probes.h"
#include "view/scene_refs.h"

namespace orb {

// Empties the list of cells lit by straight highlighting and its count.
void resetRanged(HighlightProbes& h, const Profile& p);

// Every cell object back to the plain shader; `highLightMarker` ends on the last cell.
void resetSpaceHighlights(HighlightProbes& h, SceneRefs& scene);

// Lights the cells the piece loaded (`chosenPiece`) on its cell
// (`currentPosition`) may move to: the pole-crossing rays first, then the
// destination scans. Lights only; callers clear first. A lit cell is one a
// click would accept were the piece's side to move.
void lightDestinations(const Position& p, const std::optional<PieceId>& loaded, ball::Cell at, HighlightProbes& h,
                       SceneRefs& scene);

}  // namespace orb
