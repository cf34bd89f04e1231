#include "computer/pawn_moves.h"

#include <algorithm>
#include <string>

#include "computer/cell_tests.h"
#include "computer/exposure.h"

namespace orb {

namespace {

using K = Kind;
using H = ball::Heading;

bool marked(const std::vector<int>& v, int n) { return n >= 0 && n < static_cast<int>(v.size()) && v[static_cast<size_t>(n)] != 0; }

// The black kinds the exposure check guards, in the order it tests them.
constexpr Kind kGuarded[] = {K::Knight, K::Bishop, K::Rook, K::Queen, K::King};

// ---- The diagonal capture search.

struct KillSearch {
    Kind kind;
    int count;
    std::array<H, 4> neighbours;  // in the order they are tested
};
constexpr KillSearch kPawnKills{K::Pawn, 14, {{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}}};
constexpr KillSearch kDelegateKills{K::Delegate, 9, {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}}};

// Census slot 0 (white pawn 1) is not looked at; slots 1 to 119 are.
constexpr size_t kFirstSlot = 1, kSlotEnd = 120;

bool killSearch(Computer& k, const KillSearch& s) {
    Controller& c = k.c;
    const size_t end = std::min({kSlotEnd, c.censusX.size(), c.censusY.size()});
    for (int i = 1; i <= s.count; ++i) {
        const PieceId piece{Side::Black, s.kind, i};
        const Entry* e = k.entry(piece);
        if (!e || e->alive() != 1) continue;
        const ball::Cell at{e->row(), e->col()};
        for (size_t slot = kFirstSlot; slot < end; ++slot) {
            const ball::Cell there{c.censusX[slot], c.censusY[slot]};
            for (const H& n : s.neighbours) {
                // The slots of pieces off the board hold (0, 0): never a target.
                if (there != ball::Cell{at.row + n.dr, at.col + n.dc} || !ball::onBoard(there)) continue;
                k.load(piece);
                if (!k.tryMove(there) || !dontcauseDanger(k, piece, there)) continue;
                k.load(piece);
                return k.tryMove(there) && k.commit();
            }
        }
    }
    return false;
}

// ---- Promotion blocking.

// A blocking pair: the white piece whose kind word and number the person's
// last moved piece must contain, its black partner, and the column sign s
// (+1 for the white piece that starts on column 15, -1 on column 11).
struct BlockPair {
    int white, black, sign;
};
constexpr BlockPair kInfinityPawnPairs[] = {{1, 4, 1}, {2, 5, 1}, {3, 6, 1}, {4, 1, -1}, {5, 2, -1}, {6, 3, -1}};
constexpr BlockPair kClassicPawnPairs[] = {{1, 5, 1},  {2, 6, 1},  {3, 7, 1},  {4, 8, 1},
                                           {5, 1, -1}, {6, 2, -1}, {7, 3, -1}, {8, 4, -1}};
constexpr BlockPair kDelegatePairs[] = {{1, 4, 1}, {2, 5, 1}, {3, 6, 1}, {4, 1, -1}, {5, 2, -1}, {6, 3, -1}};

// A blocking step: the white piece's last step (the sign of its row change,
// and its column moved toward the partner's side or kept), and the black
// piece's answer: its row change and a column step against the sign.
struct BlockStep {
    int rowSign;
    bool toward;  // s * (column change) > 0; otherwise the column is unchanged
    int dr;
    int againstSign;  // the column changes by -s times this
};
constexpr BlockStep kPawnSteps[] = {{0, true, 0, 1}, {-1, false, -1, 0}, {1, false, 1, 0}};
constexpr BlockStep kDelegateSteps[] = {{-1, true, -1, 1}, {1, true, 1, 1}};

int signOf(int v) { return (v > 0) - (v < 0); }

bool stopPromote(Computer& k, Kind kind, std::span<const BlockPair> pairs, std::span<const BlockStep> steps) {
    Controller& c = k.c;
    const ball::Cell origin{c.formerSpotX, c.formerSpotY};
    for (const BlockPair& p : pairs) {
        const std::string text = std::string(kindWord(kind)) + std::to_string(p.white);
        if (!contains(c.previousPiece, text) || marked(c.marks.locked[kind], p.black)) continue;
        const ball::Cell now = k.cellOf({Side::White, kind, p.white});  // its alive flag is not read
        const PieceId blocker{Side::Black, kind, p.black};
        for (const BlockStep& s : steps) {
            if (signOf(now.row - origin.row) != s.rowSign) continue;
            if (s.toward ? p.sign * (now.col - origin.col) <= 0 : now.col != origin.col) continue;
            if (!k.present(blocker)) continue;
            const ball::Cell from = k.cellOf(blocker);
            const ball::Cell to{from.row + s.dr, from.col - s.againstSign * p.sign};
            k.load(blocker);
            if (!k.tryMove(to) || attacked(k, to) || !dontcauseDanger(k, blocker, to)) continue;
            k.load(blocker);
            return k.tryMove(to) && k.commit();
        }
    }
    return false;
}

}  // namespace

bool dontcauseDanger(Computer& k, const PieceId& piece, ball::Cell cell) {
    Controller& c = k.c;
    c.isValid = false;
    if (!ball::onBoard(cell)) return false;  // no piece is considered off the board
    c.movingX = 0;
    c.movingY = 0;
    bool danger = false;
    {
        Trial considered(c, piece, cell, std::nullopt, Trial::Blockers::Rebuild);
        c.isDanger = false;
        for (Kind kind : kGuarded)
            if (exposed(k, kind)) {
                danger = true;
                break;
            }
    }
    k.setTurn(Side::Black);
    c.isDanger = danger;
    c.isValid = !danger;
    return !danger;
}

bool pawnKillDiagnol(Computer& k) { return killSearch(k, kPawnKills); }
bool delegateKillDiagnol(Computer& k) { return k.c.profile.infinity() && killSearch(k, kDelegateKills); }

bool stopPawnPromote(Computer& k) {
    if (k.c.profile.infinity()) return stopPromote(k, K::Pawn, kInfinityPawnPairs, kPawnSteps);
    return stopPromote(k, K::Pawn, kClassicPawnPairs, kPawnSteps);
}

bool stopDelegatePromote(Computer& k) {
    return k.c.profile.infinity() && stopPromote(k, K::Delegate, kDelegatePairs, kDelegateSteps);
}

}  // namespace orb
