#pragma once

#include <span>
#include <vector>

#include "board/controller.h"

namespace orb {

// The computer opponent's marks on its own pieces (ComputerMarks): their
// sizes and the slots each reset clears, per kind, all from one table.

// Sizes every list of the rule set's kinds, zero-filled; the tried-direction
// tables get their rows, each still empty. Online controllers keep none.
void allocateMarks(ComputerMarks& m, const Profile& p);

// Every row of the tried-direction tables gets a new zero-filled array (5
// entries, 15 for queen and genie), at the start of the scene.
void initTriedDirections(Controller& c);
// Entries 0 to 4 of the rows in use of one kind's table, or of every kind's.
void resetDirections(Controller& c, Kind k);
void resetTriedDirections(Controller& c);

// The slots of one kind's tried flags that its reset clears.
void resetTried(Controller& c, Kind k);
// The tried flags that the start of the scene clears.
void resetTried(Controller& c);
// All 30 leap-try flags.
void resetSpunned(Controller& c);
// Every lock and protect mark of the rule set, and `kingLocked`.
void resetLockedPieces(Controller& c);
// A person's selection against the Infinity computer clears its leap-try and
// tried flags (the matador's excepted).
void resetSelectionBookkeeping(Controller& c);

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
