#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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
    std::string_view word;  // the kind word of its piece keys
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
// The genie holds the words of two validator blocks ("genie" follows "ninja"
// and comes before "ghost"); as one kind it moves as both, straight and
// diagonally.
inline constexpr std::array<KindRules, 12> kKindRules{{
    {Kind::Pawn, "pawn", {{{Atom::Orthogonal, 1, Modality::Quiet}, {Atom::Diagonal, 1, Modality::Capture}}}, 2,
     PathRule::Free, CaptureList::SideSlots, false, Ends::Always},
    {Kind::Delegate, "delegate", {{{Atom::Diagonal, 1, Modality::Quiet}, {Atom::Orthogonal, 1, Modality::Capture}}},
     2, PathRule::Free, CaptureList::BoardPieces, false, Ends::Always},
    {Kind::Rook, "rook", {{any(Atom::Orthogonal, 7), kNoMove}}, 1, PathRule::Clear, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Bishop, "bishop", {{any(Atom::Diagonal, 7), kNoMove}}, 1, PathRule::Clear, CaptureList::None, false,
     Ends::Always},
    {Kind::Matador, "matador", {{any(Atom::Orthogonal, 2), any(Atom::Diagonal, 2)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::WhenValidOffStraightPole},
    {Kind::Ninja, "ninja", {{any(Atom::Diagonal, 4), kNoMove}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Genie, "genie", {{any(Atom::Diagonal, 4), any(Atom::Orthogonal, 4)}}, 2, PathRule::PassOver,
     CaptureList::None, true, Ends::WhenPoleRefused},
    {Kind::Knight, "knight", {{any(Atom::Knight, 1), kNoMove}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValid},
    {Kind::Jester, "jester", {{any(Atom::Camel, 1), kNoMove}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValidOverPole},
    // The queen's block runs on to the end in the online Classic controller.
    {Kind::Queen, "queen", {{any(Atom::Orthogonal, 7), any(Atom::Diagonal, 7)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::Never},
    {Kind::King, "king", {{any(Atom::Orthogonal, 1), any(Atom::Diagonal, 1)}}, 2, PathRule::Free,
     CaptureList::None, false, Ends::WhenValidOffPole},
    {Kind::Ghost, "ghost", {{any(Atom::Orthogonal, 4), kNoMove}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
}};

inline constexpr auto kRowOfKind = [] {
    std::array<size_t, kKindCount> out{};
    for (size_t i = 0; i < kKindRules.size(); ++i) out[static_cast<size_t>(kKindRules[i].kind)] = i;
    return out;
}();

}  // namespace detail

// Every kind, in the order in which the validator tests a piece key for them.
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

// What the checks read from a piece key, case-sensitive: its kind, the first
// kind in the table whose word the key holds (none: null), and which kind
// words and side words it holds. The keys and object names of the game's
// pieces are read once, into a table; any other text is searched.
struct KeyReading {
    const KindRules* kind = nullptr;
    uint16_t kindWords = 0;  // bit k: the word of Kind k
    uint8_t sideWords = 0;   // bit 0 "white", bit 1 "black"
    bool holds(Side s) const { return (sideWords >> static_cast<int>(s)) & 1u; }
    bool holds(Kind k) const { return (kindWords >> static_cast<int>(k)) & 1u; }
};
KeyReading readKey(std::string_view key);

// The kind of a piece key, as readKey reads it.
inline const KindRules* kindOfKey(std::string_view key) { return readKey(key).kind; }

}  // namespace orb
