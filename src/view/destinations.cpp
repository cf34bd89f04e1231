#include "view/destinations.h"

#include <algorithm>

#include "view/highlight.h"
#include "view/pole_rays.h"

namespace orb::highlight {

namespace {

using ball::Atom;
using ball::Cell;

// One move of a section: an atom of the geometry module, how far it goes,
// whether it moves, takes or both, and whether its cells enter the ranged
// record.
struct SectionMove {
    Atom atom;
    int reach;
    Modality modality;
    bool recorded;
};

enum class PoleScan : uint8_t { None, Slide, Glide };

// A section of the destination scan: the kind words that open it, its
// moves, what the cells between may hold, whether it lights the ways over a
// pole too (steps and leaps; the riders' crossings belong to the pole rays)
// and its second, ascending straight pole scan.
struct Section {
    Words words;
    std::array<SectionMove, 2> moves;
    size_t moveCount;
    PathRule path;
    bool overPoles;
    PoleScan poleScan;
};

constexpr SectionMove kNoMove{Atom::Orthogonal, 0, Modality::Any, false};

constexpr SectionMove plain(Atom a, int reach) { return {a, reach, Modality::Any, false}; }
constexpr SectionMove recorded(Atom a, int reach) { return {a, reach, Modality::Any, true}; }

// In their order; a genie's key opens the ninja-or-genie and the
// ghost-or-genie sections, every other key one section.
constexpr std::array<Section, 11> kSections{{
    {{"king"}, {{plain(Atom::Orthogonal, 1), plain(Atom::Diagonal, 1)}}, 2, PathRule::Free, true, PoleScan::None},
    {{"pawn"},
     {{{Atom::Orthogonal, 1, Modality::Quiet, false}, {Atom::Diagonal, 1, Modality::Capture, false}}},
     2,
     PathRule::Free,
     true,
     PoleScan::None},
    {{"delegate"},
     {{{Atom::Diagonal, 1, Modality::Quiet, false}, {Atom::Orthogonal, 1, Modality::Capture, false}}},
     2,
     PathRule::Free,
     true,
     PoleScan::None},
    {{"rook"}, {{recorded(Atom::Orthogonal, 7), kNoMove}}, 1, PathRule::Clear, false, PoleScan::Slide},
    {{"bishop"}, {{plain(Atom::Diagonal, 7), kNoMove}}, 1, PathRule::Clear, false, PoleScan::None},
    {{"ninja", "genie"}, {{plain(Atom::Diagonal, 4), kNoMove}}, 1, PathRule::PassOver, false, PoleScan::None},
    {{"ghost", "genie"}, {{recorded(Atom::Orthogonal, 4), kNoMove}}, 1, PathRule::PassOver, false, PoleScan::Glide},
    {{"knight"}, {{plain(Atom::Knight, 1), kNoMove}}, 1, PathRule::Free, true, PoleScan::None},
    {{"jester"}, {{plain(Atom::Camel, 1), kNoMove}}, 1, PathRule::Free, true, PoleScan::None},
    {{"matador"},
     {{recorded(Atom::Orthogonal, 2), plain(Atom::Diagonal, 2)}},
     2,
     PathRule::Clear,
     false,
     PoleScan::None},
    {{"queen"},
     {{recorded(Atom::Orthogonal, 7), plain(Atom::Diagonal, 7)}},
     2,
     PathRule::Clear,
     false,
     PoleScan::Slide},
}};

bool clear(const Scan& s, const ball::WayRef& w) {
    for (size_t i = 0; i < w.count; ++i)
        if (s.occupied(w.between[i])) return false;
    return true;
}

// The move's ways onto the cell that the section lights.
ball::FoundWays waysOf(const Section& sec, const SectionMove& m, Cell from, Cell to) {
    ball::FoundWays ways;
    ball::findWays(from, to, m.atom, m.reach, ways);
    if (!sec.overPoles)
        ways.count = static_cast<int>(std::remove_if(ways.list.begin(), ways.list.begin() + ways.count,
                                                     [](const ball::WayRef& w) { return w.overPole; }) -
                                      ways.list.begin());
    return ways;
}

bool accepts(Scan& s, const Section& sec, const SectionMove& m, const ball::FoundWays& ways) {
    switch (sec.path) {
        case PathRule::Free:
            // A pawn's or a delegate's step goes onto a cell without an
            // enemy, its capture onto one with an enemy.
            return m.modality == Modality::Any || s.enemyProbe() == (m.modality == Modality::Capture);
        case PathRule::Clear:
            for (const ball::WayRef& w : ways)
                if (clear(s, w)) return true;
            return false;
        case PathRule::PassOver:
            // Pieces between are passed over onto an empty cell; an enemy is
            // taken only along a clear way.
            for (const ball::WayRef& w : ways) {
                if (clear(s, w) || !s.enemyProbe()) continue;
                s.c.gothigh = 0;
                return false;
            }
            return true;
    }
    return false;
}

// False when its pole scan ended the destination scan.
bool runSection(Scan& s, const Section& sec) {
    if (!s.opens(sec.words)) return true;
    CellBits reached;
    for (size_t i = 0; i < sec.moveCount; ++i) ball::addReached(s.from, sec.moves[i].atom, sec.moves[i].reach, reached);
    s.scan(Order::Ascending, reached, [&](Cell cell) {
        for (size_t i = 0; i < sec.moveCount; ++i) {
            const SectionMove& m = sec.moves[i];
            const ball::FoundWays ways = waysOf(sec, m, s.from, cell);
            if (ways.count == 0 || !accepts(s, sec, m, ways)) continue;
            if (m.recorded)
                s.lightRecorded();
            else
                s.light();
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

namespace orb {

void spaceHighlight(Controller& c) {
    highlight::Scan s(c);
    highlight::spaceHighlight(s);
}

}  // namespace orb
