#pragma once

#include <array>

#include "computer/computer.h"

namespace orb {

// The leaping quiet movers: the knights and the jester leap toward the
// white king within a budget of attempts kept in the leap-try flags
// (`spunned`), and knight 2 has four fixed fallback leaps of its own.

// noThreatsKnight2: up to four fixed leaps of black knight 2, chosen by the
// white king's column; a leap the move check accepts is played when the
// leaf test finds no white piece that reaches its cell. Retries take the
// leaps still open; each leap is tried at most once until `spunned` is
// cleared.
bool noThreatsKnight2(Computer& k);

// checkWhitespaces: does no white pawn, bishop, knight, rook, queen or king
// reach the cell by plain offsets (no column seam, no poles, the census as
// blockers)? Clears `isValid` when one does; returns whether none does.
bool checkWhitespaces(Computer& k, ball::Cell cell);

// The fallback's targets: leap 0 to 3 of knight 2 standing on `from` with
// the white king on `king`, and the heading and row choice they follow.
struct FallbackLeaps {
    int heading, rowChoice;
    std::array<ball::Cell, 4> targets;
};
FallbackLeaps fallbackLeaps(ball::Cell from, ball::Cell king);

}  // namespace orb
