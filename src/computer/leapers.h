#pragma once

#include <array>

#include "computer/computer.h"

namespace orb {

// The leaping quiet movers: the knights and the jester leap toward the
// white king within a budget of attempts kept in the leap-try flags
// (`spunned`), and knight 2 has four fixed fallback leaps of its own.

// noThreatsKnight13: one leap of a black knight toward the white king onto
// a cell the move check accepts, no white piece attacks with the knight
// standing on it (attackedThere) and whose exposure lock finds nothing;
// failed attempts retry within the budget of the leap-try flags, then give
// the knight up for the next. Outside danger mode knight 2 goes to the
// fallback leaps two times in three. In danger mode (`isDanger` 1 at the
// start: the Classic knight's rescue, or a retry after a test found danger)
// it first asks whether another black piece covers the knight (then it
// marks it protected and ends), tries to take the attacker (`attackerX`,
// `attackerY`), and after each failed escape in Classic runs the block
// searches. `which` 0 draws the knight; `side` is the row direction a retry
// keeps.
bool noThreatsKnight13(TrialMoves& k, int which, int side);
inline bool noThreatsKnight13(TrialMoves& k) { return noThreatsKnight13(k, 0, 0); }

// noThreatsJester: the same for the black jester with its (1, 3) leaps, no
// piece drawn or switched, no capture of the attacker; outside danger mode
// a failed attempt ends it, in danger mode the block searches follow.
bool noThreatsJester(TrialMoves& k, int which, int side);
inline bool noThreatsJester(TrialMoves& k) { return noThreatsJester(k, 0, 0); }

// noThreatsKnight2: up to four fixed leaps of black knight 2, chosen by the
// white king's column; a leap the move check accepts is played when no white
// piece attacks its cell with the knight standing on it (attackedThere) nor
// could then take the black king. Retries take the leaps still open; each
// leap is tried at most once until `spunned` is cleared.
bool noThreatsKnight2(TrialMoves& k);

// checkWhitespaces: does no white pawn, bishop, knight, rook, queen or king
// reach the cell by plain offsets (no column seam, no poles, the census as
// blockers)? Clears `isValid` when one does; returns whether none does.
bool checkWhitespaces(TrialMoves& k, ball::Cell cell);

// The fallback's targets: leap 0 to 3 of knight 2 standing on `from` with
// the white king on `king`, and the heading and row choice they follow.
struct FallbackLeaps {
    int heading, rowChoice;
    std::array<ball::Cell, 4> targets;
};
FallbackLeaps fallbackLeaps(ball::Cell from, ball::Cell king);

}  // namespace orb
