#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "board/pieces.h"
#include "rules/ball.h"

namespace orb {

// How each piece kind moves, as data: its leaper and rider atoms with their
// reach and modality, what the cells between may hold, where its capture is
// told, and so on. The validation reads this table and nothing else about
// the kinds.

// Whether an atom moves onto an empty cell, takes, or both.
enum class Modality : uint8_t { Any, Quiet, Capture };

struct MoveAtom {
    ball::Atom atom;
    int reach;  // cells a rider may go; 1 for a step or a leap
    Modality modality;
};

// What the cells strictly between the two ends of a move may hold.
enum class PathRule : uint8_t {
    Free,      // a step or a leap: nothing lies between
    Clear,     // a slide: a way is open only when no piece stands between; the two
               // diagonal ways over a pole onto the opposite meridian are one way,
               // open only when both are clear
    PassOver,  // a glide: pieces between are passed over onto an empty cell, and a
               // capture needs every way clear
};

// Where a kind with separate quiet and capture atoms looks for the enemy on
// the tried cell: the piece registry of the side not to move.
enum class CaptureList : uint8_t {
    None,
    SideSlots,    // every slot of the rule set's slot list
    BoardPieces,  // the pieces a side can have on the board (the census slots)
};

// When the validator stops after this kind's block; only the online Classic
// controller's closing log line shows it.
enum class Ends : uint8_t {
    Always,
    Never,
    WhenValid,
    WhenValidOffPole,          // accepted by a move that does not cross a pole
    WhenValidOverPole,         // accepted by a move over a pole
    WhenValidOffStraightPole,  // accepted, and not by the straight way over a pole alone
    WhenPoleRefused,           // a way over a pole refuses the move
};

struct KindRules {
    Kind kind;
    std::array<MoveAtom, 2> moves;
    int moveCount;
    PathRule path;
    CaptureList captures;
    // Offline, the cells of the computer's simulated move are left out of the
    // census scans; this kind's ways over a pole leave them out too.
    bool trialExclusionOverPoles;
    Ends ends;

    constexpr std::span<const MoveAtom> atoms() const { return {moves.data(), static_cast<size_t>(moveCount)}; }
};

namespace detail {

inline constexpr MoveAtom kNoMove{ball::Atom::Orthogonal, 0, Modality::Any};
constexpr MoveAtom any(ball::Atom a, int reach) { return {a, reach, Modality::Any}; }

using ball::Atom;
// The genie moves as the ninja and the ghost both, diagonally and straight.
inline constexpr std::array<KindRules, 12> kKindRules{{
    {Kind::Pawn, {{{Atom::Orthogonal, 1, Modality::Quiet}, {Atom::Diagonal, 1, Modality::Capture}}}, 2,
     PathRule::Free, CaptureList::SideSlots, false, Ends::Always},
    {Kind::Delegate, {{{Atom::Diagonal, 1, Modality::Quiet}, {Atom::Orthogonal, 1, Modality::Capture}}},
     2, PathRule::Free, CaptureList::BoardPieces, false, Ends::Always},
    {Kind::Rook, {{any(Atom::Orthogonal, 7), kNoMove}}, 1, PathRule::Clear, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Bishop, {{any(Atom::Diagonal, 7), kNoMove}}, 1, PathRule::Clear, CaptureList::None, false,
     Ends::Always},
    {Kind::Matador, {{any(Atom::Orthogonal, 2), any(Atom::Diagonal, 2)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::WhenValidOffStraightPole},
    {Kind::Ninja, {{any(Atom::Diagonal, 4), kNoMove}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Genie, {{any(Atom::Diagonal, 4), any(Atom::Orthogonal, 4)}}, 2, PathRule::PassOver,
     CaptureList::None, true, Ends::WhenPoleRefused},
    {Kind::Knight, {{any(Atom::Knight, 1), kNoMove}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValid},
    {Kind::Jester, {{any(Atom::Camel, 1), kNoMove}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValidOverPole},
    // The queen's block runs on to the end in the online Classic controller.
    {Kind::Queen, {{any(Atom::Orthogonal, 7), any(Atom::Diagonal, 7)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::Never},
    {Kind::King, {{any(Atom::Orthogonal, 1), any(Atom::Diagonal, 1)}}, 2, PathRule::Free,
     CaptureList::None, false, Ends::WhenValidOffPole},
    {Kind::Ghost, {{any(Atom::Orthogonal, 4), kNoMove}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
}};

// The tables of the checks hold every step up to ball::kMaxReach.
static_assert(std::ranges::all_of(kKindRules, [](const KindRules& k) {
    return std::ranges::all_of(k.atoms(), [](const MoveAtom& m) { return m.reach <= ball::kMaxReach; });
}));

inline constexpr auto kRowOfKind = [] {
    std::array<size_t, kKindCount> out{};
    for (size_t i = 0; i < kKindRules.size(); ++i) out[static_cast<size_t>(kKindRules[i].kind)] = i;
    return out;
}();

}  // namespace detail

// Every kind, a row each.
constexpr std::span<const KindRules> kindTable() { return detail::kKindRules; }

// The row of a kind.
constexpr const KindRules& kindRules(Kind kind) { return detail::kKindRules[detail::kRowOfKind[static_cast<size_t>(kind)]]; }

// The farthest any of a kind's moves goes.
constexpr int longestReach(Kind kind) { return std::ranges::max(kindRules(kind).atoms(), {}, &MoveAtom::reach).reach; }

// How far a kind moves along an atom, quiet or capturing; 0 when none of its
// moves has the atom.
constexpr int reachOf(Kind kind, ball::Atom atom) {
    for (const MoveAtom& m : kindRules(kind).atoms())
        if (m.atom == atom) return m.reach;
    return 0;
}

}  // namespace orb
