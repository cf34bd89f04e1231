#include "play/bookkeeping.h"

#include <algorithm>

#include "board/piece_sets.h"
#include "board/registry.h"

namespace orb {

namespace {

using K = Kind;

// One kind's marks: the size of each list and the slots its reset clears
// (the numbers of the kind's own pieces, or wider).
struct MarkRow {
    Kind kind;
    bool infinityOnly;
    int locked, protect;  // list sizes
    SlotRange lockReset;  // lock and protect slots that resetLockedPieces clears
    int tried;
    SlotRange triedReset;
    int directionRows, directionWidth;
    SlotRange directionReset;  // rows whose entries 0..4 a direction reset clears
};

// A single Infinity piece: its lock and protect marks cleared over slots 0
// and 1, its tried flags and direction rows over 1 to 3 as the bishops'.
constexpr MarkRow single(Kind k, int protect, int tried) {
    return {.kind = k, .infinityOnly = true, .locked = 4, .protect = protect, .lockReset = {k, 0, 1},
            .tried = tried, .triedReset = {k, 1, 3}, .directionRows = 5, .directionWidth = 5,
            .directionReset = {k, 1, 3}};
}

// The genies' tried flags and directions are cleared as far as the queens'.
constexpr SlotRange kGeniesAsQueens{K::Genie, sets::kQueens.first, sets::kQueens.last};

// The lock and protect marks are cleared over every slot of the kind's list
// but for the single pieces.
constexpr MarkRow kMarks[] = {
    {.kind = K::Rook, .infinityOnly = false, .locked = 5, .protect = 5, .lockReset = Registry::slots(K::Rook),
     .tried = 5, .triedReset = sets::kRooks, .directionRows = 5, .directionWidth = 5, .directionReset = sets::kRooks},
    {.kind = K::Bishop, .infinityOnly = false, .locked = 4, .protect = 4, .lockReset = Registry::slots(K::Bishop),
     .tried = 5, .triedReset = sets::kBishops, .directionRows = 5, .directionWidth = 5,
     .directionReset = sets::kBishops},
    {.kind = K::Knight, .infinityOnly = false, .locked = 4, .protect = 4, .lockReset = Registry::slots(K::Knight),
     .tried = 4, .triedReset = sets::kKnights, .directionRows = 0, .directionWidth = 0, .directionReset = {}},
    {.kind = K::Pawn, .infinityOnly = false, .locked = 15, .protect = 15, .lockReset = Registry::slots(K::Pawn),
     .tried = 0, .triedReset = {}, .directionRows = 0, .directionWidth = 0, .directionReset = {}},
    {.kind = K::Queen, .infinityOnly = false, .locked = 16, .protect = 16, .lockReset = Registry::slots(K::Queen),
     .tried = 15, .triedReset = sets::kQueens, .directionRows = 15, .directionWidth = 15,
     .directionReset = sets::kQueens},
    {.kind = K::Genie, .infinityOnly = true, .locked = 16, .protect = 16, .lockReset = Registry::slots(K::Genie),
     .tried = 15, .triedReset = kGeniesAsQueens, .directionRows = 15, .directionWidth = 15,
     .directionReset = kGeniesAsQueens},
    {.kind = K::Delegate, .infinityOnly = true, .locked = 15, .protect = 15,
     .lockReset = Registry::slots(K::Delegate), .tried = 0, .triedReset = {}, .directionRows = 0,
     .directionWidth = 0, .directionReset = {}},
    single(K::Ghost, 5, 5),
    single(K::Ninja, 4, 5),
    single(K::Jester, 4, 4),
    single(K::Matador, 4, 4),
};

// Every range of a row is of its kind (or empty).
constexpr bool ofItsKind(const MarkRow& r, SlotRange s) { return s.kind == r.kind || s.last < s.first; }
static_assert(std::ranges::all_of(kMarks, [](const MarkRow& r) {
    return ofItsKind(r, r.lockReset) && ofItsKind(r, r.triedReset) && ofItsKind(r, r.directionReset);
}));

constexpr int kSpunned = 30;

// The tried flags cleared when the scene starts (the knights' are not).
constexpr Kind kStartTried[] = {Kind::Rook,  Kind::Bishop, Kind::Queen,   Kind::Ninja,
                                Kind::Ghost, Kind::Genie,  Kind::Matador, Kind::Jester};
// ... and when the person selects a piece against the Infinity computer.
constexpr Kind kSelectionTried[] = {Kind::Knight, Kind::Rook,  Kind::Bishop, Kind::Ghost,
                                    Kind::Ninja,  Kind::Jester, Kind::Queen, Kind::Genie};

bool inRuleSet(const Profile& p, const MarkRow& row) { return p.offline() && (!row.infinityOnly || p.infinity()); }

const MarkRow* rowOf(Kind k) {
    for (const MarkRow& row : kMarks)
        if (row.kind == k) return &row;
    return nullptr;
}

void clear(std::vector<int>& v, SlotRange s) {
    for (int i : s)
        if (i >= 0 && i < static_cast<int>(v.size())) v[static_cast<size_t>(i)] = 0;
}

}  // namespace

void allocateMarks(ComputerMarks& m, const Profile& p) {
    for (const MarkRow& row : kMarks) {
        if (!inRuleSet(p, row)) continue;
        m.locked[row.kind].assign(static_cast<size_t>(row.locked), 0);
        m.protect[row.kind].assign(static_cast<size_t>(row.protect), 0);
        m.tried[row.kind].assign(static_cast<size_t>(row.tried), 0);
        m.directions[row.kind].assign(static_cast<size_t>(row.directionRows), {});
    }
    if (p.offline()) m.spunned.assign(kSpunned, 0);
}

bool hasMarks(const Profile& p, Kind k) {
    const MarkRow* row = rowOf(k);
    return row && inRuleSet(p, *row);
}

void initTriedDirections(ComputerState& c) {
    for (const MarkRow& row : kMarks)
        for (auto& r : c.marks.directions[row.kind]) r.assign(static_cast<size_t>(row.directionWidth), 0);
}

void resetDirections(ComputerState& c, Kind k) {
    const MarkRow* row = rowOf(k);
    if (!row) return;
    auto& table = c.marks.directions[k];
    for (int r : row->directionReset) {
        if (r < 0 || r >= static_cast<int>(table.size())) continue;
        auto& entries = table[static_cast<size_t>(r)];
        std::fill_n(entries.begin(), std::min<size_t>(5, entries.size()), 0);
    }
}

void resetTriedDirections(ComputerState& c) {
    for (const MarkRow& row : kMarks) resetDirections(c, row.kind);
}

void resetTried(ComputerState& c, Kind k) {
    if (const MarkRow* row = rowOf(k)) clear(c.marks.tried[k], row->triedReset);
}

void resetTried(ComputerState& c) {
    for (Kind k : kStartTried) resetTried(c, k);
}

void resetSpunned(ComputerState& c) { std::fill(c.marks.spunned.begin(), c.marks.spunned.end(), 0); }

void resetLockedPieces(ComputerState& c) {
    for (const MarkRow& row : kMarks) clear(c.marks.locked[row.kind], row.lockReset);
    c.marks.kingLocked = 0;
    for (const MarkRow& row : kMarks) clear(c.marks.protect[row.kind], row.lockReset);
}

void resetSelectionBookkeeping(ComputerState& c) {
    resetSpunned(c);
    for (Kind k : kSelectionTried) resetTried(c, k);
}

}  // namespace orb
