#pragma once

#include <array>
#include <span>
#include <string_view>

#include "computer/computer.h"

namespace orb {

// The sliding quiet movers: one black rook, bishop, queen, genie, ghost,
// ninja or matador slides along a row, column or diagonal, mostly toward
// the white king, onto a cell the move check accepts and no white piece
// attacks once the piece stands on it. Each is one walk (slide) over a row of data; the rows differ in
// their pool of pieces, their direction codes, how a drawn direction is
// steered and how far they look.

// How a drawn direction code is corrected before it is recorded.
enum class Steer : uint8_t {
    Bands,       // rules A to F, outside danger mode (rook, ghost, matador, ninja)
    QueenBands,  // rules A to D with the queen's E and F, in danger mode too
    LastCode,    // the partner of the last recorded code; in danger mode its successor (bishop)
    Partner,     // the partner of the last recorded code, in danger mode too (diagonal queen, genie)
};

// How a dead or locked piece in hand is replaced.
enum class Replace : uint8_t {
    Single,     // one piece: it is marked tried and the mover ends
    Orders,     // the row's orders, by piece in hand; the last that qualifies
    Ascending,  // the first that qualifies from number 0 up
};

// The pieces that may replace a dead or locked piece in hand, in the order
// they are considered; the last that qualifies is taken. 0 ends a list.
struct ReplaceOrder {
    int inHand;
    std::array<int, 3> others;
};

struct SliderRow {
    std::string_view name;  // the operation, "noThreatsRook"
    SlotRange pool;         // the pieces drawn, given up and exhausted over
    SlotRange marks;        // the tried flags that danger mode sets, but the piece's own
    int rotateTo;           // the number after the pool's last when a piece is given up
    std::span<const ball::Heading> codes;  // direction codes 1 to 4, along one of the kind's atoms
    bool diagonalDraws;           // headings 1 and 2 draw codes 1-2 and 3-4, else 1-3 and 2-4
    int dangerHeadings;           // danger mode draws the heading from 1 to this
    Steer steer;
    Replace replace;
    std::span<const ReplaceOrder> orders = {};  // Replace::Orders: one entry per piece in hand
    bool marksDeadFirst = false;  // every dead piece of the pool is marked tried before the switch
    bool skipsFirstDistance = false;
    // The walk may circle its pool for ever: its rotation never gives up one
    // number of the pool (genie 0), so the give-up test cannot end it.
    bool circles = false;
};

// The walk: at most one committed move of a piece of the row (true), or
// none. `which` 0 lets the mover draw its piece. Retries keep their piece
// in `which`; every failed attempt takes a tried-direction slot, and the
// chain ends when the slots, the pieces or the pool run out.
bool slide(TrialMoves& k, const SliderRow& row, int which);

// The rows of the controller's rule set (the operations take their names).
std::span<const SliderRow> sliderRows(const Profile& p);

// The wheel's members.
bool noThreatsRook(TrialMoves& k);
bool noThreatsBishop(TrialMoves& k);
bool noThreatsGhost(TrialMoves& k);
bool noThreatsNinja(TrialMoves& k);
// queenMove and genieMove: the diagonal or the straight variant, drawn, and
// the other after the kind's tried flags are cleared when it made no move.
bool queenMove(TrialMoves& k, int which);
bool genieMove(TrialMoves& k, int which);
inline bool queenMove(TrialMoves& k) { return queenMove(k, 0); }
inline bool genieMove(TrialMoves& k) { return genieMove(k, 0); }

}  // namespace orb
