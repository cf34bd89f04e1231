// The validation as it stood before its tables: see reference.h.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "board/census.h"
#include "engine/engine.h"
#include "reference/reference.h"
#include "reference/stepping.h"
#include "rules/kinds.h"
#include "rules/validation.h"

namespace orb::reference {

namespace {

using ball::Cell;

// A set of board cells, one word for each row, with column c at bit c - 1: column 24 is bit 23.
// Rows index the array directly, which leaves word 0 unused.
class Occupancy {
public:
    void add(Cell c) {
        // Without this test column 0 would shift by -1 and a row past the last would write outside
        // the array.
        if (ball::onBoard(c)) rows_[static_cast<size_t>(c.row)] |= 1u << (c.col - 1);
    }
    bool holds(Cell c) const {
        return ball::onBoard(c) && ((rows_[static_cast<size_t>(c.row)] >> (c.col - 1)) & 1u) != 0;
    }

private:
    std::array<uint32_t, ball::kRows + 1> rows_{};
};

struct CensusView {
    Occupancy all;
    Occupancy counted;
};

// For an offline profile `all` drops just the moving cell, while `counted` drops its whole row and
// column. With the moving cell at (3, 5), a piece on (3, 9) is in `all` but not in `counted`, and
// one on (4, 9) is in both. For other profiles nothing is dropped and the two sets are equal.
CensusView readCensus(const Controller& c) {
    CensusView v;
    // The shortest of the three lengths bounds the index into both coordinate lists.
    const size_t n =
        std::min({c.position.censusX().size(), c.position.censusY().size(), censusSlots(c.profile.rules).size()});
    const bool exclusion = c.profile.offline();
    for (size_t i = 0; i < n; ++i) {
        Cell cell{c.position.censusX()[i], c.position.censusY()[i]};
        if (!exclusion || cell.row != c.position.movingX() || cell.col != c.position.movingY()) v.all.add(cell);
        if (!exclusion || (cell.row != c.position.movingX() && cell.col != c.position.movingY())) v.counted.add(cell);
    }
    return v;
}

// The target is not among the cells between, so a piece on it does not count here, and a way with
// nothing between is clear.
bool clearBetween(const Way& w, const Occupancy& o) {
    for (size_t i = 0; i < w.count; ++i)
        if (o.holds(w.between[i])) return false;
    return true;
}

// Built once on the first call and kept for the program's life, so the returned reference stays
// valid. Only infinity() and the side choose the list, so other profiles share the lists of these
// two.
const std::vector<PieceId>& slotList(const Profile& p, Side s) {
    static const auto lists = [] {
        std::array<std::array<std::vector<PieceId>, 2>, 2> out;
        for (const Profile* q : {&profiles::aloneClassic, &profiles::aloneInfinity})
            for (const PieceId& id : scenePieces(*q))
                out[q->infinity()][static_cast<size_t>(id.side)].push_back(id);
        return out;
    }();
    return lists[p.infinity()][static_cast<size_t>(s)];
}

// A slot without a registry entry is passed over, so only pieces with a position can match the
// cell.
bool listHolds(const Controller& c, CaptureList list, Side enemy, Cell cell) {
    if (list == CaptureList::SideSlots) return reference::sideHolds(c, enemy, cell);
    if (!ball::onBoard(cell)) return false;
    for (const PieceId& id : censusSlots(c.profile.rules)) {
        if (id.side != enemy) continue;
        const Entry* e = c.position.registry().at(id);
        if (e && e->row() == cell.row && e->col() == cell.col) return true;
    }
    return false;
}

// With an empty verdict rangeValid leaves isValid as it was, while moveAllowed takes it as false.
// `ends` keeps rangeValid from logging its closing line.
struct Ruling {
    std::optional<bool> verdict;
    bool ends = false;
};

struct Reached {
    Ways ways;
    bool quiet = false, capture = false;
};

// An atom lends its modality only if it added a way, seen by the count growing. A modality that is
// neither Capture nor Quiet sets both flags.
Reached reach(const KindRules& k, Cell from, Cell to) {
    Reached r;
    for (const MoveAtom& m : k.atoms()) {
        int before = r.ways.count;
        waysTo(from, to, m.atom, m.reach, r.ways);
        if (r.ways.count == before) continue;
        r.quiet |= m.modality != Modality::Capture;
        r.capture |= m.modality != Modality::Quiet;
    }
    return r;
}

bool anyOverPole(const Ways& ways) {
    return std::any_of(ways.begin(), ways.end(), [](const Way& w) { return w.overPole; });
}

// Pieces between play no part. An enemy on the target makes the move valid if a capturing atom
// reaches it; otherwise a quiet atom decides, and an enemy there refuses it. A capture-only atom
// onto a cell without an enemy leaves the verdict empty, not false.
Ruling judgeFree(const Controller& c, const KindRules& k, Side side, Cell to, const Reached& r) {
    Ruling out;
    if (r.ways.count > 0) {
        bool enemy = k.captures != CaptureList::None && listHolds(c, k.captures, otherSide(side), to);
        if (enemy && r.capture)
            out.verdict = true;
        else if (r.quiet)
            out.verdict = !enemy;
    }
    bool valid = out.verdict.value_or(false);
    switch (k.ends) {
        case Ends::WhenValid: out.ends = valid; break;
        case Ends::WhenValidOffPole: out.ends = valid && !anyOverPole(r.ways); break;
        case Ends::WhenValidOverPole: out.ends = valid && anyOverPole(r.ways); break;
        default: out.ends = k.ends == Ends::Always; break;
    }
    return out;
}

// A way over a pole is checked against the wider set unless the kind keeps the row and column
// exclusion there too. The result refers into `census`, which must outlive it.
const Occupancy& blockersOf(const KindRules& k, const Way& w, const CensusView& census) {
    return w.overPole && !k.trialExclusionOverPoles ? census.all : census.counted;
}

// Off the poles, or straight over one, a single open way is enough; diagonals over a pole must all
// be open. From (2, 5) to (1, 17) the two diagonals pass (1, 4) and (1, 6), so a blocker on either
// cell refuses both.
Ruling judgeSlide(const KindRules& k, const Ways& ways, const CensusView& census) {
    bool offPole = false, straightPole = false, diagonalPole = false, diagonalPoleClear = true, poleRefused = false;
    for (const Way& w : ways) {
        bool open = clearBetween(w, blockersOf(k, w, census));
        if (!w.overPole) {
            offPole |= open;
            continue;
        }
        poleRefused |= !open;
        if (w.diagonal) {
            diagonalPole = true;
            diagonalPoleClear &= open;
        } else {
            straightPole |= open;
        }
    }
    // The clear flag starts true, so it means nothing until a diagonal way over a pole was seen.
    bool diagonalOpen = diagonalPole && diagonalPoleClear;
    Ruling out;
    out.verdict = offPole || straightPole || diagonalOpen;
    switch (k.ends) {
        // A move open only straight over a pole is valid yet leaves `ends` false.
        case Ends::WhenValidOffStraightPole: out.ends = offPole || diagonalOpen; break;
        case Ends::WhenPoleRefused: out.ends = poleRefused; break;
        default: out.ends = k.ends == Ends::Always; break;
    }
    return out;
}

// Blockers matter only when the target itself is in `counted`: then a single blocked way refuses
// the move, even if another is open. `ends` turns true just for a blocked way over a pole in a
// kind with WhenPoleRefused.
Ruling judgeGlide(const KindRules& k, Cell to, const Ways& ways, const CensusView& census) {
    Ruling out;
    out.verdict = true;
    if (!census.counted.holds(to)) return out;
    for (const Way& w : ways) {
        if (clearBetween(w, blockersOf(k, w, census))) continue;
        out.verdict = false;
        if (w.overPole) out.ends = k.ends == Ends::WhenPoleRefused;
    }
    return out;
}

// A kind missing from the table gets the rules of the first row, so the table must not be empty.
const KindRules& rulesOf(Kind kind) {
    for (const KindRules& k : kindTable())
        if (k.kind == kind) return k;
    return kindTable().front();
}

Ruling judge(const Controller& c, const KindRules& k, Side side, Cell from, Cell to) {
    Reached r = reach(k, from, to);
    if (k.path == PathRule::Free) return judgeFree(c, k, side, to, r);
    if (r.ways.count == 0) return {std::nullopt, k.ends == Ends::Always};
    // Read last, so a free path or a target out of reach costs no scan of the census.
    CensusView census = readCensus(c);
    return k.path == PathRule::Clear ? judgeSlide(k, r.ways, census) : judgeGlide(k, to, r.ways, census);
}

}  // namespace

// The first match wins, so a key holding two kind words gets the kind that stands earlier in the
// table.
const KindRules* kindOfKey(std::string_view key) {
    for (const KindRules& k : kindTable())
        if (key.find(kindWord(k.kind)) != std::string_view::npos) return &k;
    return nullptr;
}

std::string chosenKey(const Controller& c) {
    return c.move.chosenPiece ? pieceKey(c.profile, *c.move.chosenPiece) : std::string();
}

void rangeValid(Controller& c) {
    const std::string key = chosenKey(c);
    const KindRules* kind = reference::kindOfKey(key);
    std::optional<Side> side = c.move.turncolor;
    bool ends = false;
    // A key without the word of the side to move is not judged: isValid stays as it was and `ends`
    // stays false, so an online classic game still logs the line below.
    if (kind && side && key.find(sideWord(*side)) != std::string::npos) {
        Ruling r = judge(c, *kind, *side, {c.move.currentPosition.row, c.move.currentPosition.col},
                         {c.move.tryPosition.row, c.move.tryPosition.col});
        if (r.verdict) c.move.isValid = *r.verdict;
        ends = r.ends;
    }
    if (!ends && c.profile.online() && c.profile.classic()) c.engine.log().info("end range valid");
}

// Shares the judgement with rangeValid but writes nothing to the controller, so it can probe any
// move, not just the one loaded.
bool moveAllowed(const Controller& c, Kind kind, Side side, Cell from, Cell to, bool ownPieceTest) {
    bool valid = judge(c, rulesOf(kind), side, from, to).verdict.value_or(false);
    if (valid && ownPieceTest && reference::sideHolds(c, side, to)) valid = false;
    return valid;
}

bool sideHolds(const Controller& c, Side s, Cell cell) {
    // A cell off the board is held by no one, even if an entry has those coordinates.
    if (!ball::onBoard(cell)) return false;
    for (const PieceId& id : slotList(c.profile, s)) {
        const Entry* e = c.position.registry().at(id);
        if (e && e->row() == cell.row && e->col() == cell.col) return true;
    }
    return false;
}

// This can only clear isValid. A rangeValid run after it could set the flag true again, so the
// refusal lasts only if this comes second.
void checkspot(Controller& c) {
    if (auto side = c.move.turncolor;
        side && reference::sideHolds(c, *side, {c.move.tryPosition.row, c.move.tryPosition.col}))
        c.move.isValid = false;
    if (c.profile.online()) c.engine.log().info("checked spot");
}

}  // namespace orb::reference
