#include "rules/validation.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

#include "board/census.h"
#include "rules/kinds.h"

namespace orb {

namespace {

using ball::Cell;
using ball::WayRef;

// The census as the checks see it: every piece, or, offline, the pieces not
// on row `movingX` nor in column `movingY` (the cell the computer's simulated
// move has left); with both 0 that leaves out only the off-board entries.
// The ways over a pole that see every piece still pass over that one cell,
// whose census slot the moved piece no longer fills.
class CensusView {
public:
    explicit CensusView(const Position& c)
        : cells_(c.censusCells()), exclusion_(c.profile.offline()), movingX_(c.movingX()), movingY_(c.movingY()) {}
    // Debug builds: the census cells must be those the slots name, as the
    // position's steps leave them (census.h).
    static void verify(const Position& c) {
        assert(c.censusCells() == censusCellsOf(c.profile.rules, c.censusX(), c.censusY()) &&
               "census cells apart from the census slots");
        (void)c;
    }
    bool all(int n) const { return cells_.test(n) && !vacated(n); }
    bool counted(int n) const {
        return cells_.test(n) &&
               (!exclusion_ || (CellBits::rowOf(n) != movingX_ && CellBits::colOf(n) != movingY_));
    }

private:
    // Outside a trial (`movingX` 0) no cell is vacated.
    bool vacated(int n) const {
        return exclusion_ && CellBits::rowOf(n) == movingX_ && CellBits::colOf(n) == movingY_;
    }

    const CellBits& cells_;
    bool exclusion_;
    int movingX_, movingY_;
};

// The slot numbers of the pieces each side's lists name, per rule set.
struct SlotLists {
    std::array<std::vector<uint8_t>, 2> side;   // the rule set's scene pieces
    std::array<std::vector<uint8_t>, 2> board;  // its census slots
};

const SlotLists& slotLists(RuleSet rules) {
    static const auto lists = [] {
        std::array<SlotLists, 2> out;
        for (const Profile* p : {&profiles::aloneClassic, &profiles::aloneInfinity}) {
            SlotLists& l = out[p->infinity()];
            for (const PieceId& id : scenePieces(*p))
                l.side[static_cast<size_t>(id.side)].push_back(static_cast<uint8_t>(Registry::slotNumber(id)));
            for (const PieceId& id : censusSlots(p->rules))
                l.board[static_cast<size_t>(id.side)].push_back(static_cast<uint8_t>(Registry::slotNumber(id)));
        }
        return out;
    }();
    return lists[rules == RuleSet::Infinity];
}

// The enemy pieces a pawn or delegate can take: the registry of the side not
// to move, by the kind's list.
bool listHolds(const Position& c, CaptureList list, Side enemy, Cell cell) {
    const SlotLists& l = slotLists(c.profile.rules);
    const auto& slots = list == CaptureList::SideSlots ? l.side : l.board;
    return c.registry().anyOn(slots[static_cast<size_t>(enemy)], cell.row, cell.col);
}

// How each kind reaches one cell from another: the arrival codes of its
// atoms within their reach, the first atom's in the low 16 bits. Like the
// atoms' codes they are the same from every column.
class KindArrivals {
public:
    KindArrivals() {
        for (const KindRules& k : kindTable())
            for (int from = 1; from <= ball::kRows; ++from)
                for (int to = 1; to <= ball::kRows; ++to)
                    for (int col = 1; col <= ball::kColumns; ++col) {
                        uint32_t code = 0;
                        for (size_t i = 0; i < k.atoms().size(); ++i) {
                            const MoveAtom& m = k.atoms()[i];
                            const uint16_t atom = ball::arrival(m.atom, {from, 1}, {to, col});
                            code |= uint32_t{ball::withinReach(m.atom, atom, m.reach)} << (16 * i);
                        }
                        codes_[slot(k.kind, {from, 1}, {to, col})] = code;
                    }
    }
    uint32_t operator()(Kind kind, Cell from, Cell to) const {
        if (!ball::onBoard(from) || !ball::onBoard(to)) return 0;
        return codes_[slot(kind, from, to)];
    }

private:
    static size_t slot(Kind kind, Cell from, Cell to) {
        return static_cast<size_t>(kind) * ball::kPairs + ball::pairIndex(from, to);
    }
    std::array<uint32_t, kKindCount * ball::kPairs> codes_{};
};

// Built before main from tables that are fixed while compiling; read with no
// guard on every check.
const KindArrivals kKindArrivals;

// Calls f(way, modality) for every way of the kind's atoms onto the tried cell.
template <class F>
void eachWay(const KindRules& k, Cell from, Cell to, F&& f) {
    const uint32_t code = kKindArrivals(k.kind, from, to);
    if (code == 0) return;
    for (size_t i = 0; i < k.atoms().size(); ++i) {
        const MoveAtom& m = k.atoms()[i];
        ball::eachWayOf(from, m.atom, static_cast<uint16_t>(code >> (16 * i)), [&](const WayRef& w) { f(w, m.modality); });
    }
}

// Whether no piece the way's check sees stands between: a kind's ways over a
// pole see every piece unless the kind leaves the trial's cells out there too.
bool clearBetween(const KindRules& k, const WayRef& w, const CensusView& census) {
    const bool everyPiece = w.overPole && !k.trialExclusionOverPoles;
    for (size_t i = 0; i < w.count; ++i)
        if (everyPiece ? census.all(w.between[i]) : census.counted(w.between[i])) return false;
    return true;
}

// Steps and leaps: nothing lies between. A kind with separate quiet and
// capture atoms takes exactly when an enemy of its list stands on the cell.
Ruling judgeFree(const Position& c, const KindRules& k, Side side, Cell from, Cell to) {
    bool reached = false, quiet = false, capture = false, overPole = false;
    eachWay(k, from, to, [&](const WayRef& w, Modality m) {
        reached = true;
        quiet |= m != Modality::Capture;
        capture |= m != Modality::Quiet;
        overPole |= w.overPole;
    });
    Ruling out;
    if (reached) {
        bool enemy = k.captures != CaptureList::None && listHolds(c, k.captures, otherSide(side), to);
        if (enemy && capture)
            out.verdict = true;
        else if (quiet)
            out.verdict = !enemy;
    }
    bool valid = out.verdict.value_or(false);
    switch (k.ends) {
        case Ends::WhenValid: out.ends = valid; break;
        case Ends::WhenValidOffPole: out.ends = valid && !overPole; break;
        case Ends::WhenValidOverPole: out.ends = valid && overPole; break;
        default: out.ends = k.ends == Ends::Always; break;
    }
    return out;
}

// Slides: open along any clear way; the diagonal ways over a pole count
// together and must all be clear.
Ruling judgeSlide(const Position& c, const KindRules& k, Cell from, Cell to) {
    const CensusView census(c);
    bool reached = false, offPole = false, straightPole = false, diagonalPole = false, diagonalPoleClear = true,
         poleRefused = false;
    eachWay(k, from, to, [&](const WayRef& w, Modality) {
        reached = true;
        bool open = clearBetween(k, w, census);
        if (!w.overPole) {
            offPole |= open;
            return;
        }
        poleRefused |= !open;
        if (w.diagonal) {
            diagonalPole = true;
            diagonalPoleClear &= open;
        } else {
            straightPole |= open;
        }
    });
    if (!reached) return {std::nullopt, k.ends == Ends::Always};
    CensusView::verify(c);
    bool diagonalOpen = diagonalPole && diagonalPoleClear;
    Ruling out;
    out.verdict = offPole || straightPole || diagonalOpen;
    switch (k.ends) {
        case Ends::WhenValidOffStraightPole: out.ends = offPole || diagonalOpen; break;
        case Ends::WhenPoleRefused: out.ends = poleRefused; break;
        default: out.ends = k.ends == Ends::Always; break;
    }
    return out;
}

// Glides: pieces between are passed over onto an empty cell; onto an
// occupied cell (either side's piece) every way must be clear.
Ruling judgeGlide(const Position& c, const KindRules& k, Cell from, Cell to) {
    const CensusView census(c);
    bool reached = false, blocked = false, blockedOverPole = false;
    eachWay(k, from, to, [&](const WayRef& w, Modality) {
        reached = true;
        if (clearBetween(k, w, census)) return;
        blocked = true;
        blockedOverPole |= w.overPole;
    });
    if (!reached) return {std::nullopt, k.ends == Ends::Always};
    CensusView::verify(c);
    Ruling out;
    out.verdict = true;
    if (!census.counted(ball::cellNumber(to))) return out;
    out.verdict = !blocked;
    out.ends = blockedOverPole && k.ends == Ends::WhenPoleRefused;
    return out;
}

Ruling judge(const Position& c, const KindRules& k, Side side, Cell from, Cell to) {
    switch (k.path) {
        case PathRule::Free: return judgeFree(c, k, side, from, to);
        case PathRule::Clear: return judgeSlide(c, k, from, to);
        case PathRule::PassOver: return judgeGlide(c, k, from, to);
    }
    return {};
}

}  // namespace

Ruling rangeValid(const Position& p, const std::optional<Side>& turncolor, const PieceId& piece, Cell from, Cell to) {
    // A block runs only for a piece of the side to move.
    if (!turncolor || piece.side != *turncolor) return {};
    return judge(p, kindRules(piece.kind), *turncolor, from, to);
}

bool sideHolds(const Position& c, Side s, ball::Cell cell) {
    return c.registry().anyOn(slotLists(c.profile.rules).side[static_cast<size_t>(s)], cell.row, cell.col);
}

CellBits sideCells(const Position& c, Side s) {
    return c.registry().cellsOf(slotLists(c.profile.rules).side[static_cast<size_t>(s)]);
}

bool moveAllowed(const Position& c, Kind kind, Side side, Cell from, Cell to, bool ownPieceTest) {
    bool valid = judge(c, kindRules(kind), side, from, to).verdict.value_or(false);
    if (valid && ownPieceTest && sideHolds(c, side, to)) valid = false;
    return valid;
}

}  // namespace orb
