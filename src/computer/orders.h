#pragma once

#include <span>

#include "computer/computer.h"

namespace orb::orders {

// The orders in which the computer's tests and searches take the pieces of
// a side, as data. Within a range the numbers ascend; the king is tried
// without an alive test.

// The attacked-cell test's trial moves, after the pawns and delegates it
// judges by adjacency.
inline constexpr SlotRange kInfinityAttackTrials[] = {
    sets::kKnights, sets::kJester,  sets::kBishops, sets::kRooks,
    sets::kGhost,  sets::kNinja,   sets::kMatador, sets::kQueens,
    sets::kGenies,  sets::kKing};
inline constexpr SlotRange kClassicAttackTrials[] = {
    sets::kKnights, sets::kBishops, sets::kRooks, sets::kQueens, sets::kKing};

// The covered-cell test's trial moves, the same in both rule sets.
inline constexpr SlotRange kCoverTrials[] = {
    sets::kKnights, sets::kBishops, sets::kRooks, sets::kQueens, sets::kKing};

// The king capture search: the value order reversed, the single Infinity
// pieces between the knights and the bishops.
inline constexpr SlotRange kInfinityKingCapture[] = {
    sets::kPawns,  sets::kDelegates, sets::kKnights, sets::kJester,
    sets::kNinja,  sets::kMatador,  sets::kGhost,  sets::kBishops,
    sets::kRooks,   sets::kQueens,   sets::kGenies,  sets::kKing};
inline constexpr SlotRange kClassicKingCapture[] = {sets::kPawns, sets::kKnights, sets::kBishops,
                                                    sets::kRooks,  sets::kQueens, sets::kKing};

// Piece value order, every piece of the rule set, most valuable first.
inline constexpr SlotRange kInfinityValue[] = {
    sets::kKing,    sets::kGenies,  sets::kQueens,  sets::kGhost,
    sets::kNinja,   sets::kMatador, sets::kRooks,   sets::kBishops,
    sets::kJester,  sets::kKnights, sets::kDelegates, sets::kPawns};
inline constexpr SlotRange kClassicValue[] = {sets::kKing,  sets::kQueens, sets::kRooks,
                                              sets::kBishops, sets::kKnights, sets::kPawns};

template <class T>
constexpr std::span<const T> of(const Profile& p, std::span<const T> infinity, std::span<const T> classic) {
    return p.infinity() ? infinity : classic;
}

}  // namespace orb::orders
