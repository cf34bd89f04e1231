/*
 * Drives every sizing and reset of the computer's marks from one table with a row for each kind.
 * allocateMarks gives the lists their lengths, then initTriedDirections must fill the direction
 * rows, which start out empty. After that the resets look up a kind's row and clear just the slots
 * its spans name. Spans are clipped to the real list length, so a list that was never sized is
 * passed over without a rule set check.
 */
#include "board/bookkeeping.h"

#include <algorithm>

namespace orb {

namespace {

// Slots first..last of a list.
struct Span {
    // The default is an empty span: a loop from 0 to -1 never runs, which is what `{}` means in
    // the table below.
    int first = 0, last = -1;
};

// One kind's marks: the size of each list and the slots its reset clears.
struct MarkRow {
    Kind kind;
    bool infinityOnly;
    int locked, protect;  // list sizes
    // One span serves both lists, even where their sizes differ, as with the ghost's 4 and 5.
    Span lockReset;       // lock and protect slots that resetLockedPieces clears
    int tried;
    // May be narrower than the list: the bishop has 5 slots but resets 1 to 3, so slots 0 and 4
    // keep their values.
    Span triedReset;
    int directionRows, directionWidth;
    Span directionReset;  // rows whose entries 0..4 a direction reset clears
};

constexpr MarkRow kMarks[] = {
    {.kind = Kind::Rook, .infinityOnly = false, .locked = 5, .protect = 5, .lockReset = {0, 4},
     .tried = 5, .triedReset = {1, 4}, .directionRows = 5, .directionWidth = 5, .directionReset = {1, 4}},
    {.kind = Kind::Bishop, .infinityOnly = false, .locked = 4, .protect = 4, .lockReset = {0, 3},
     .tried = 5, .triedReset = {1, 3}, .directionRows = 5, .directionWidth = 5, .directionReset = {1, 3}},
    {.kind = Kind::Knight, .infinityOnly = false, .locked = 4, .protect = 4, .lockReset = {0, 3},
     .tried = 4, .triedReset = {1, 3}, .directionRows = 0, .directionWidth = 0, .directionReset = {}},
    {.kind = Kind::Pawn, .infinityOnly = false, .locked = 15, .protect = 15, .lockReset = {0, 14},
     .tried = 0, .triedReset = {}, .directionRows = 0, .directionWidth = 0, .directionReset = {}},
    {.kind = Kind::Queen, .infinityOnly = false, .locked = 16, .protect = 16, .lockReset = {0, 14},
     .tried = 15, .triedReset = {0, 14}, .directionRows = 15, .directionWidth = 15, .directionReset = {0, 14}},
    {.kind = Kind::Genie, .infinityOnly = true, .locked = 16, .protect = 16, .lockReset = {0, 9},
     .tried = 15, .triedReset = {0, 14}, .directionRows = 15, .directionWidth = 15, .directionReset = {0, 14}},
    {.kind = Kind::Delegate, .infinityOnly = true, .locked = 15, .protect = 15, .lockReset = {0, 9},
     .tried = 0, .triedReset = {}, .directionRows = 0, .directionWidth = 0, .directionReset = {}},
    {.kind = Kind::Ghost, .infinityOnly = true, .locked = 4, .protect = 5, .lockReset = {0, 1},
     .tried = 5, .triedReset = {1, 3}, .directionRows = 5, .directionWidth = 5, .directionReset = {1, 3}},
    {.kind = Kind::Ninja, .infinityOnly = true, .locked = 4, .protect = 4, .lockReset = {0, 1},
     .tried = 5, .triedReset = {1, 3}, .directionRows = 5, .directionWidth = 5, .directionReset = {1, 3}},
    {.kind = Kind::Jester, .infinityOnly = true, .locked = 4, .protect = 4, .lockReset = {0, 1},
     .tried = 4, .triedReset = {1, 3}, .directionRows = 5, .directionWidth = 5, .directionReset = {1, 3}},
    {.kind = Kind::Matador, .infinityOnly = true, .locked = 4, .protect = 4, .lockReset = {0, 1},
     .tried = 4, .triedReset = {1, 3}, .directionRows = 5, .directionWidth = 5, .directionReset = {1, 3}},
};

constexpr int kSpunned = 30;

// The tried flags cleared when the scene starts (the knights' are not).
constexpr Kind kStartTried[] = {Kind::Rook,  Kind::Bishop, Kind::Queen,   Kind::Ninja,
                                Kind::Ghost, Kind::Genie,  Kind::Matador, Kind::Jester};
// ... and when the person selects a piece against the Infinity computer.
constexpr Kind kSelectionTried[] = {Kind::Knight, Kind::Rook,  Kind::Bishop, Kind::Ghost,
                                    Kind::Ninja,  Kind::Jester, Kind::Queen, Kind::Genie};

// An online profile has no rows at all; offline, the rook's row counts in both rule sets and the
// ghost's in Infinity alone.
bool inRuleSet(const Profile& p, const MarkRow& row) { return p.offline() && (!row.infinityOnly || p.infinity()); }

// Null for a kind without a row, which callers must test: the resets then do nothing and hasMarks
// answers false.
const MarkRow* rowOf(Kind k) {
    for (const MarkRow& row : kMarks)
        if (row.kind == k) return &row;
    return nullptr;
}

// Both ends are clipped, so a span of 0 to 14 on a list of 4 clears slots 0 to 3, and an empty
// list is left alone.
void clear(std::vector<int>& v, Span s) {
    for (int i = std::max(s.first, 0); i <= s.last && i < static_cast<int>(v.size()); ++i) v[static_cast<size_t>(i)] = 0;
}

}  // namespace

// Assigning replaces whatever the lists held, so a second call wipes all marks of the rule set's
// kinds and empties their direction rows again.
void allocateMarks(ComputerMarks& m, const Profile& p) {
    for (const MarkRow& row : kMarks) {
        if (!inRuleSet(p, row)) continue;
        m.locked[row.kind].assign(static_cast<size_t>(row.locked), 0);
        m.protect[row.kind].assign(static_cast<size_t>(row.protect), 0);
        m.tried[row.kind].assign(static_cast<size_t>(row.tried), 0);
        // Sets the number of rows only: the queen gets 15 rows of length 0 until
        // initTriedDirections widens them to 15.
        m.directions[row.kind].assign(static_cast<size_t>(row.directionRows), {});
    }
    if (p.offline()) m.spunned.assign(kSpunned, 0);
}

bool hasMarks(const Profile& p, Kind k) {
    const MarkRow* row = rowOf(k);
    return row && inRuleSet(p, *row);
}

// Needs allocateMarks first, since it widens existing rows and adds none; a kind whose table has
// no rows is skipped by the inner loop.
void initTriedDirections(Controller& c) {
    for (const MarkRow& row : kMarks)
        for (auto& r : c.marks.directions[row.kind]) r.assign(static_cast<size_t>(row.directionWidth), 0);
}

// Clears part of a table: for the bishop, rows 1 to 3 are zeroed while rows 0 and 4 keep their
// entries.
void resetDirections(Controller& c, Kind k) {
    const MarkRow* row = rowOf(k);
    if (!row) return;
    auto& table = c.marks.directions[k];
    for (int r = row->directionReset.first; r <= row->directionReset.last && r < static_cast<int>(table.size()); ++r) {
        auto& entries = table[static_cast<size_t>(r)];
        // The count is capped by the row's length, so a row still empty before initTriedDirections
        // is not written past its end.
        std::fill_n(entries.begin(), std::min<size_t>(5, entries.size()), 0);
    }
}

void resetTriedDirections(Controller& c) {
    for (const MarkRow& row : kMarks) resetDirections(c, row.kind);
}

void resetTried(Controller& c, Kind k) {
    if (const MarkRow* row = rowOf(k)) clear(c.marks.tried[k], row->triedReset);
}

void resetTried(Controller& c) {
    for (Kind k : kStartTried) resetTried(c, k);
}

void resetSpunned(Controller& c) { std::fill(c.marks.spunned.begin(), c.marks.spunned.end(), 0); }

// Tried flags, directions and leap-try flags are untouched here; `kingLocked` is a single value
// outside the table, so it needs its own line.
void resetLockedPieces(Controller& c) {
    for (const MarkRow& row : kMarks) clear(c.marks.locked[row.kind], row.lockReset);
    c.marks.kingLocked = 0;
    for (const MarkRow& row : kMarks) clear(c.marks.protect[row.kind], row.lockReset);
}

// Unlike the scene start's reset, this one includes the knights' tried flags. Locks, protect marks
// and direction tables stay as they are.
void resetSelectionBookkeeping(Controller& c) {
    resetSpunned(c);
    for (Kind k : kSelectionTried) resetTried(c, k);
}

}  // namespace orb
