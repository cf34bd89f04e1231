#include "view/destinations.h"

#include <algorithm>

#include "view/pole_rays.h"

namespace orb::highlight {

namespace {

using ball::Atom;
using ball::Cell;

enum class PoleScan : uint8_t { None, Slide, Glide };

// A section of the destination scan: the kinds that open it and the
// kind whose moves it lights (their atoms, reach, modality and what the
// cells between may hold come from the kinds table), with the view's own
// columns: whether the straight moves enter the ranged record, and its
// second, ascending straight pole scan. The ways over a pole are lit here
// for steps and leaps only; the riders' crossings belong to the pole rays.
struct Section {
    Kinds kinds;
    Kind kind;
    bool recordsStraight = false;
    PoleScan poleScan = PoleScan::None;
};

// In their order; a genie opens the ninja-or-genie and the ghost-or-genie
// sections, every other kind one section.
constexpr std::array<Section, 11> kSections{{
    {.kinds = {Kind::King}, .kind = Kind::King},
    {.kinds = {Kind::Pawn}, .kind = Kind::Pawn},
    {.kinds = {Kind::Delegate}, .kind = Kind::Delegate},
    {.kinds = {Kind::Rook}, .kind = Kind::Rook, .recordsStraight = true, .poleScan = PoleScan::Slide},
    {.kinds = {Kind::Bishop}, .kind = Kind::Bishop},
    {.kinds = {Kind::Ninja, Kind::Genie}, .kind = Kind::Ninja},
    {.kinds = {Kind::Ghost, Kind::Genie}, .kind = Kind::Ghost, .recordsStraight = true, .poleScan = PoleScan::Glide},
    {.kinds = {Kind::Knight}, .kind = Kind::Knight},
    {.kinds = {Kind::Jester}, .kind = Kind::Jester},
    {.kinds = {Kind::Matador}, .kind = Kind::Matador, .recordsStraight = true},
    {.kinds = {Kind::Queen}, .kind = Kind::Queen, .recordsStraight = true, .poleScan = PoleScan::Slide},
}};

bool overPoles(const KindRules& k) { return k.path == PathRule::Free; }
bool recorded(const Section& sec, const MoveAtom& m) { return sec.recordsStraight && m.atom == Atom::Orthogonal; }

bool clear(const Scan& s, const ball::WayRef& w) {
    for (size_t i = 0; i < w.count; ++i)
        if (s.occupied(w.between[i])) return false;
    return true;
}

// The move's ways onto the cell that the section lights.
ball::FoundWays waysOf(const KindRules& k, const MoveAtom& m, Cell from, Cell to) {
    ball::FoundWays ways;
    ball::findWays(from, to, m.atom, m.reach, ways);
    if (!overPoles(k))
        ways.count = static_cast<int>(std::remove_if(ways.list.begin(), ways.list.begin() + ways.count,
                                                     [](const ball::WayRef& w) { return w.overPole; }) -
                                      ways.list.begin());
    return ways;
}

// The enemy probe of the cell, its answer kept in `gothigh`.
bool enemyOn(Scan& s, Cell cell) {
    const bool enemy = s.checkForOther(cell);
    s.probes.gothigh = enemy ? 1 : 0;
    return enemy;
}

bool accepts(Scan& s, const KindRules& k, const MoveAtom& m, Cell cell, const ball::FoundWays& ways) {
    switch (k.path) {
        case PathRule::Free:
            // A pawn's or a delegate's step goes onto a cell without an
            // enemy, its capture onto one with an enemy.
            return m.modality == Modality::Any || enemyOn(s, cell) == (m.modality == Modality::Capture);
        case PathRule::Clear:
            for (const ball::WayRef& w : ways)
                if (clear(s, w)) return true;
            return false;
        case PathRule::PassOver:
            // Pieces between are passed over onto an empty cell; an enemy is
            // taken only along a clear way.
            for (const ball::WayRef& w : ways) {
                if (clear(s, w) || !enemyOn(s, cell)) continue;
                s.probes.gothigh = 0;
                return false;
            }
            return true;
    }
    return false;
}

// False when its pole scan ended the destination scan.
bool runSection(Scan& s, const Section& sec) {
    if (!s.opens(sec.kinds)) return true;
    const KindRules& k = kindRules(sec.kind);
    CellBits reached;
    for (const MoveAtom& m : k.atoms()) ball::addReached(s.from, m.atom, m.reach, reached);
    s.scan(Order::Ascending, reached, [&](Cell cell) {
        for (const MoveAtom& m : k.atoms()) {
            const ball::FoundWays ways = waysOf(k, m, s.from, cell);
            if (ways.count == 0 || !accepts(s, k, m, cell, ways)) continue;
            if (recorded(sec, m))
                s.lightRecorded(cell);
            else
                s.light(cell);
        }
        return true;
    });
    switch (sec.poleScan) {
        case PoleScan::Slide: return runRay(s, ascendingSlideScan());
        case PoleScan::Glide: return runRay(s, ascendingGlideScan());
        case PoleScan::None: break;
    }
    return true;
}

}  // namespace

void spaceHighlight(Scan& s) {
    for (const Section& sec : kSections)
        if (!runSection(s, sec)) return;
}

}  // namespace orb::highlight
