#pragma once

#include <vector>

#include "board/pieces.h"
#include "board/profile.h"

namespace orb {

struct Placement {
    PieceId id;
    int row;
    int col;
};

// The starting cells of every piece the controller's rule set places, white first.
const std::vector<Placement>& startingPlacements(const Profile& p);
// The pieces whose entries start as zero entries (spare promotion pieces and,
// in Infinity, the surplus pieces the position leaves out).
const std::vector<PieceId>& zeroEntries(const Profile& p);
// The Infinity surplus pieces whose models are parked at the start.
const std::vector<PieceId>& surplusPieces(const Profile& p);

// The column twelve columns away (black's block from white's), wrapping.
inline int oppositeColumn(int col) {
    int c = col - 12;
    return c < 1 ? c + 24 : c;
}

}  // namespace orb
