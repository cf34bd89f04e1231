#pragma once

#include <span>
#include <vector>

#include "board/profile.h"
#include "play/computer_state.h"

namespace orb {

// The computer opponent's marks on its own pieces (ComputerMarks): their
// sizes and the slots each reset clears, per kind, all from one table.

// Sizes every list of the rule set's kinds, zero-filled; the tried-direction
// tables get their rows, each still empty. Online controllers keep none.
void allocateMarks(ComputerMarks& m, const Profile& p);

// Every row of the tried-direction tables gets a new zero-filled array (5
// entries, 15 for queen and genie), at the start of the scene.
void initTriedDirections(ComputerState& s);
// Entries 0 to 4 of the rows in use of one kind's table, or of every kind's.
void resetDirections(ComputerState& s, Kind k);
void resetTriedDirections(ComputerState& s);

// The slots of one kind's tried flags that its reset clears.
void resetTried(ComputerState& s, Kind k);
// The tried flags that the start of the scene clears.
void resetTried(ComputerState& s);
// All 30 leap-try flags.
void resetSpunned(ComputerState& s);
// Every lock and protect mark of the rule set, and `kingLocked`.
void resetLockedPieces(ComputerState& s);
// A person's selection against the Infinity computer clears its leap-try and
// tried flags (the matador's excepted).
void resetSelectionBookkeeping(ComputerState& s);

// One mark of a kind's list by piece number: a number outside the list reads
// as unmarked, and marking it changes nothing.
inline bool marked(const std::vector<int>& marks, int n) {
    return n >= 0 && n < static_cast<int>(marks.size()) && marks[static_cast<size_t>(n)] != 0;
}
inline void mark(std::vector<int>& marks, int n) {
    if (n >= 0 && n < static_cast<int>(marks.size())) marks[static_cast<size_t>(n)] = 1;
}

// Whether the controller keeps marks for the kind (its rule set has it).
bool hasMarks(const Profile& p, Kind k);

}  // namespace orb
