/*
 * Fixes which piece owns each census slot and turns the slots' coordinates into a set of occupied
 * cells. A piece's place in the list is its slot number, so reordering the ranges would pair
 * coordinates with the wrong pieces.
 */
#include "board/census.h"

#include <algorithm>

#include "board/piece_sets.h"

namespace orb {

namespace {

using namespace sets;

// A side's census slots, in order.
constexpr SlotRange kInfinitySide[] = {kInfinityPawns, kDelegates, kInfinityRooks, kInfinityKnights, kInfinityBishops,
                                       kGhost,         kJester,    kNinja,         kMatador,         kStartingQueen,
                                       kKing,          kInfinityQueens,  kGenies};
// Classic: each side's pieces, then the promoted queens of both sides.
constexpr SlotRange kClassicSide[] = {kPawns, kRooks, kKnights, kBishops, kStartingQueen, kKing};

std::vector<PieceId> infinitySlots() {
    std::vector<PieceId> out;
    for (Side s : kSides) appendPieces(out, s, kInfinitySide);  // 48 a side
    return out;
}

// The sides' 26 pieces fill slots 0 to 51, so the promoted queens start at slot 52.
std::vector<PieceId> classicSlots() {
    std::vector<PieceId> out;
    for (Side s : kSides) appendPieces(out, s, kClassicSide);  // 26 a side
    for (Side s : kSides) appendPieces(out, s, std::span(&kPromotedQueens, 1));
    return out;
}

}  // namespace

// Each list is built once, on the first call, and the returned reference stays valid afterwards.
const std::vector<PieceId>& censusSlots(RuleSet rules) {
    static const std::vector<PieceId> infinity = infinitySlots();
    static const std::vector<PieceId> classic = classicSlots();
    return rules == RuleSet::Infinity ? infinity : classic;
}

// Stops at the shortest of the three lengths. Slots holding (0, 0) add nothing, as CellBits drops
// cells off the board, and two slots naming one cell set a single bit.
CellBits censusCellsOf(RuleSet rules, std::span<const int32_t> censusX, std::span<const int32_t> censusY) {
    CellBits cells;
    const size_t n = std::min({censusX.size(), censusY.size(), censusSlots(rules).size()});
    for (size_t i = 0; i < n; ++i) cells.add(censusX[i], censusY[i]);
    return cells;
}

}  // namespace orb
