#pragma once

#include <optional>

#include "play/move.h"
#include "play/move_under_test.h"
#include "view/probes.h"
#include "view/scene_refs.h"

namespace orb {

// How an applied move is marked on the board.
enum class Marks {
    None,              // the computer's commit: its turn marks the move afterwards
    BySide,            // offline: the board repainted, the move in the markers of the side that made it
    OwnByDevice,       // online, this device's move: markers 4 and 5 in this device's colour
    ReceivedByDevice,  // online, the other device's move: the board repainted, markers 3 and 2 in
                       // the mover's colour and this device's own last move again in its own
    Received,          // a received move offline: markers 3 and 2 yellow
};
// `device` is this device's side (`whoami`), which the marks by device paint;
// without one they paint nothing.
void markMove(SceneRefs& scene, HighlightProbes& h, std::optional<Side> device, const Move& m, Marks marks);

// After a move applied offline: repaints the board and stores the move's
// cells (`currentPosition`, `tryPosition`) in the markers of the side in
// `turncolor`.
void showLastMove(MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene);
// Paints the four markers: white's pair grey, then black's pair yellow.
void paintMarkers(const HighlightProbes& h, SceneRefs& scene);

}  // namespace orb
