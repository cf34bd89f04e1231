#pragma once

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

// Every kind, in the order in which the validator tests a piece key for them.
std::span<const KindRules> kindTable();

// The row of a kind.
const KindRules& kindRules(Kind kind);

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
