#pragma once

#include <string_view>
#include <vector>

#include "board/pieces.h"
#include "board/profile.h"

namespace orb {

// The three name lookup chains of a controller. Each maps a piece name to its
// piece by case-sensitive substring tests in a fixed order; they differ in the
// form of name they test and in where some tests stand, never in the piece a
// real piece name reaches.
enum class Chain {
    Selection,  // piece keys ("whitepawn3"), the selection and move checks
    Record,     // piece keys, the move record
    Enemy,      // object names ("white_pawn3"), the enemy lookup
};

// Walks the chain over `name` and returns every piece whose test matched, in
// order. An independent test matches and the walk goes on; a match in an
// exclusive group ends the walk at once (`ended` tells the caller so).
std::vector<PieceId> walkChain(const Profile& p, Chain chain, std::string_view name, bool* ended = nullptr);

// Whether the walk over a piece's own name ends in an exclusive group (pawns
// 10 to 14 and the numbered queens; for the enemy lookup the numbered queens
// and the genies): the walks that log a line log it only when they run to
// the end. A piece's own name matches its own test and no other before it.
bool endsInGroup(const Profile& p, Chain chain, const PieceId& id);

}  // namespace orb
