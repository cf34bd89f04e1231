#pragma once

#include <string_view>
#include <vector>

#include "board/piece_sets.h"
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

// Whether the walk over a piece's own name ends in an exclusive group, read
// from the piece: the numbered queens in every chain, pawns 10 to 14 in the
// key chains, the genies in the enemy lookup's. The walks that log a line
// log it only when they run to the end. (A piece's own name matches its own
// test and no other before it.)
constexpr bool endsInGroup(Chain chain, const PieceId& id) {
    auto in = [&](const SlotRange& r) { return id.kind == r.kind && id.n >= r.first && id.n <= r.last; };
    if (in(sets::kPromotedQueens)) return true;
    return chain == Chain::Enemy ? in(sets::kGenies) : in({Kind::Pawn, 10, 14});
}

}  // namespace orb
