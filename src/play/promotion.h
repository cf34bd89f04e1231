#pragma once

#include <span>
#include <vector>

#include "board/position.h"
#include "rules/ball.h"
#include "view/scene_refs.h"

namespace orb {

// Parks the models of the spare promotion pieces (queens 1..14 and, in
// Infinity, genies 1..9 of both sides) at the park position.
void setPromotePieces(SceneRefs& scene);

bool onPromotionColumn(Side s, int col);

// The pieces the end of a move promotes, as the board stands once `mover`
// is on `to` and the pieces it takes are off it: a pawn on a promotion
// column of its side (white 6 or 20, black 8 or 18) whose queen the
// registry holds, offline only the first such pawn, online every one; then
// in Infinity every such delegate whose genie it holds. White's before
// black's, by number.
std::vector<PieceId> promotionsOf(const Position& p, const PieceId& mover, ball::Cell to,
                                  std::span<const PieceId> taken);

// Where a promoted piece's model goes when its queen or genie takes its
// cell: online 1000, whatever the start parks at.
float promotedPark(const Profile& p);

}  // namespace orb
