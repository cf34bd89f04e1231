#pragma once

#include <span>
#include <string>
#include <string_view>

#include "rules/kinds.h"
#include "rules/pole_lines.h"
#include "view/scan.h"

namespace orb::highlight {

// A pole ray: one scan of all cells in one order that lights the targets of
// its lines over a pole whose way is open. The rays differ only in the rows
// of this table.

enum class Lines : uint8_t {
    OneDiagonal,   // one of F1 to F8 (`formula`)
    AllDiagonals,  // all eight in one scan
    Straight,      // the opposite meridian over either pole
};

// What the online controllers log: a line after each cell lit, and a line
// before the ray ends at a blocked target naming the test that blocked it.
enum class Report : uint8_t { Silent, Lit, LitAndDiagonalBlock, LitAndStraightBlock };

struct PoleRay {
    std::string name;
    Kinds gate;  // the kinds the ray tests itself; none when it runs behind an entry's
    Order order;
    Lines lines;
    size_t formula;  // OneDiagonal: its index in kDiagonalPoleLines
    int reach;
    // Clear: any piece on the way blocks a target, and the ray ends at its
    // first blocked target. PassOver: a piece on the way blocks only an
    // occupied target, which stays dark while the ray goes on.
    PathRule rule;
    Report report;
    std::string_view prefix;  // of its block lines, before `number` and the test letter
    int number;
};

// The rays the five entries run, in the order they run them.
std::span<const PoleRay> poleRays();

// The ascending straight pole scans of the rook and queen sections and of
// the ghost-or-genie section.
const PoleRay& ascendingSlideScan();
const PoleRay& ascendingGlideScan();

// Runs a ray; false when it ended at a blocked target.
bool runRay(Scan& s, const PoleRay& ray);

// The five entries in the selection's order: highMatador, highBishop,
// reverseRook, reverseGhost, goNinja.
void runPoleRays(Scan& s);

}  // namespace orb::highlight
