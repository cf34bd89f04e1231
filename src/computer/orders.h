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
    {Kind::Knight, 1, 3}, {Kind::Jester, 1, 1},  {Kind::Bishop, 1, 3}, {Kind::Rook, 1, 4},
    {Kind::Ghost, 1, 1},  {Kind::Ninja, 1, 1},   {Kind::Matador, 1, 1}, {Kind::Queen, 0, 14},
    {Kind::Genie, 1, 9},  {Kind::King, 0, 0}};
inline constexpr SlotRange kClassicAttackTrials[] = {
    {Kind::Knight, 1, 3}, {Kind::Bishop, 1, 3}, {Kind::Rook, 1, 4}, {Kind::Queen, 0, 14}, {Kind::King, 0, 0}};

// The covered-cell test's trial moves, the same in both rule sets.
inline constexpr SlotRange kCoverTrials[] = {
    {Kind::Knight, 1, 3}, {Kind::Bishop, 1, 3}, {Kind::Rook, 1, 4}, {Kind::Queen, 0, 14}, {Kind::King, 0, 0}};

// The king capture search: the value order reversed, the single Infinity
// pieces between the knights and the bishops.
inline constexpr SlotRange kInfinityKingCapture[] = {
    {Kind::Pawn, 1, 14},  {Kind::Delegate, 1, 9}, {Kind::Knight, 1, 3}, {Kind::Jester, 1, 1},
    {Kind::Ninja, 1, 1},  {Kind::Matador, 1, 1},  {Kind::Ghost, 1, 1},  {Kind::Bishop, 1, 3},
    {Kind::Rook, 1, 4},   {Kind::Queen, 0, 14},   {Kind::Genie, 1, 9},  {Kind::King, 0, 0}};
inline constexpr SlotRange kClassicKingCapture[] = {{Kind::Pawn, 1, 14}, {Kind::Knight, 1, 3}, {Kind::Bishop, 1, 3},
                                                    {Kind::Rook, 1, 4},  {Kind::Queen, 0, 14}, {Kind::King, 0, 0}};

// Piece value order, every piece of the rule set, most valuable first.
inline constexpr SlotRange kInfinityValue[] = {
    {Kind::King, 0, 0},    {Kind::Genie, 1, 9},  {Kind::Queen, 0, 14},  {Kind::Ghost, 1, 1},
    {Kind::Ninja, 1, 1},   {Kind::Matador, 1, 1}, {Kind::Rook, 1, 4},   {Kind::Bishop, 1, 3},
    {Kind::Jester, 1, 1},  {Kind::Knight, 1, 3}, {Kind::Delegate, 1, 9}, {Kind::Pawn, 1, 14}};
inline constexpr SlotRange kClassicValue[] = {{Kind::King, 0, 0},  {Kind::Queen, 0, 14}, {Kind::Rook, 1, 4},
                                              {Kind::Bishop, 1, 3}, {Kind::Knight, 1, 3}, {Kind::Pawn, 1, 14}};

// A step of a move by plain offsets: rows toward row 12, columns toward
// column 24, per unit of distance.
struct Offset {
    int dr, dc;
};

// The knight's eight leaps in the order the rescues and block searches try them.
inline constexpr Offset kKnightLeaps[] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};

template <class T>
constexpr std::span<const T> of(const Profile& p, std::span<const T> infinity, std::span<const T> classic) {
    return p.infinity() ? infinity : classic;
}

}  // namespace orb::orders
