#include "computer/pawn_moves.h"

#include <algorithm>

#include "computer/cell_tests.h"
#include "computer/exposure.h"
#include "computer/locks.h"
#include "computer/orders.h"
#include "computer/rescue_steps.h"
#include "engine/random.h"
#include "play/bookkeeping.h"

namespace orb {

namespace {

using K = Kind;
using H = ball::Heading;

// The black kinds the exposure check guards, in the order it tests them:
// Classic's chain from its least valuable kind up.
constexpr auto kGuarded = orders::reversed(orders::kClassicChainOrder);

// ---- Pawn and delegate moves.

// Where a group of pawns or delegates steps: columns 1-5 and 21-24 are the
// outer band, 7-19 the middle band; 6 and 20 belong to neither.
enum class Band : uint8_t { Any, Outer, Middle };
// A row's step may leave the ball over one pole: it is folded over it onto
// the polar row (ball::fold); any other step off the board is passed over.
enum class Crossing : uint8_t { None, North, South };

struct QuietRow {
    SlotRange pieces;
    Band band;
    std::array<H, 2> choices;  // the pawns have one step: both alike
    Crossing crossing = Crossing::None;
};
constexpr QuietRow kPawnQuiet[] = {
    {.pieces = {K::Pawn, 1, 4}, .band = Band::Any, .choices = {{{0, 1}, {0, 1}}}},
    {.pieces = {K::Pawn, 5, 8}, .band = Band::Any, .choices = {{{0, -1}, {0, -1}}}},
    {.pieces = {K::Pawn, 9, 11}, .band = Band::Outer, .choices = {{{-1, 0}, {-1, 0}}}, .crossing = Crossing::North},
    {.pieces = {K::Pawn, 9, 11}, .band = Band::Middle, .choices = {{{1, 0}, {1, 0}}}},
    {.pieces = {K::Pawn, 12, 14}, .band = Band::Outer, .choices = {{{1, 0}, {1, 0}}}, .crossing = Crossing::South},
    {.pieces = {K::Pawn, 12, 14}, .band = Band::Middle, .choices = {{{-1, 0}, {-1, 0}}}},
};
constexpr QuietRow kDelegateQuiet[] = {
    {.pieces = {K::Delegate, 1, 3}, .band = Band::Any, .choices = {{{1, 1}, {-1, 1}}}},
    {.pieces = {K::Delegate, 4, 6}, .band = Band::Any, .choices = {{{1, -1}, {-1, -1}}}},
    {.pieces = {K::Delegate, 7, 7}, .band = Band::Outer, .choices = {{{-1, -1}, {-1, 1}}}, .crossing = Crossing::North},
    {.pieces = {K::Delegate, 7, 7}, .band = Band::Middle, .choices = {{{1, -1}, {1, 1}}}, .crossing = Crossing::North},
    {.pieces = {K::Delegate, 8, 9}, .band = Band::Outer, .choices = {{{1, -1}, {1, 1}}}, .crossing = Crossing::North},
    {.pieces = {K::Delegate, 8, 9}, .band = Band::Middle, .choices = {{{-1, -1}, {-1, 1}}},
     .crossing = Crossing::North},
};

// A stepping kind: its pieces, which its quiet mover tries in turn, its
// quiet steps and the orders of its protected test.
struct StepperRow {
    SlotRange pieces;
    int infinityStarts, classicStarts;  // the quiet mover's start drawn from 1 to this
    std::span<const QuietRow> quiet;
    bool drawsChoice;
    std::span<const Defender> infinityDefenders, classicDefenders;
};
constexpr StepperRow kPawnStepper{.pieces = sets::kPawns, .infinityStarts = 9, .classicStarts = 14,
                                  .quiet = kPawnQuiet, .drawsChoice = false,
                                  .infinityDefenders = orders::kPawnStepDefenders,
                                  .classicDefenders = orders::kClassicDefenders};
// Delegates, Infinity's only.
constexpr StepperRow kDelegateStepper{.pieces = sets::kDelegates, .infinityStarts = 9, .classicStarts = 9,
                                      .quiet = kDelegateQuiet, .drawsChoice = true,
                                      .infinityDefenders = orders::kDelegateStepDefenders, .classicDefenders = {}};

bool inBand(Band b, int col) {
    switch (b) {
        case Band::Any: return true;
        case Band::Outer: return col <= 5 || col >= 21;
        case Band::Middle: return col >= 7 && col <= 19;
    }
    return false;
}

// The escape steps, in order: toward the white king's column first (a
// pawn in that column takes the order of one below it).
std::array<ball::Cell, 4> escapes(ball::Cell at, int kingColumn) {
    const int r = at.row, c = at.col;
    if (at.col > kingColumn) return {{{r, c - 1}, {r + 1, c}, {r - 1, c}, {r, c + 1}}};
    return {{{r, c + 1}, {r - 1, c}, {r + 1, c}, {r, c - 1}}};
}

class Stepper {
public:
    Stepper(TrialMoves& k, const StepperRow& row) : k_(k), row_(row) {}

    bool quiet() {
        const int starts = k_.position.profile.infinity() ? row_.infinityStarts : row_.classicStarts;
        int n = k_.random.rangeInclusive(1, starts);
        const int last = row_.pieces.last;
        for (int t = 0; t < last; ++t, n = n % last + 1) {
            const PieceId p = piece(n);
            if (!k_.present(p) || lockMarked(k_.state, p)) continue;
            const int choice = row_.drawsChoice ? k_.random.rangeInclusive(1, 2) : 1;
            const auto to = quietStep(row_.pieces.kind, n, k_.cellOf(p), choice);
            if (!to) continue;
            k_.load(p);
            if (!k_.checkMove(*to) || attackedThere(k_, p, *to) || !dontcauseDanger(k_, p, *to)) continue;
            return playMove(k_, p, *to);  // the quiet mover leaves `alreadyMoved`
        }
        return false;
    }

    bool rescue(int t) {
        const PieceId p = piece(t);
        if (!k_.present(p)) return none();
        const ball::Cell at = k_.cellOf(p);
        if (protectedStep(k_, p, k_.position.profile.infinity() ? row_.infinityDefenders : row_.classicDefenders))
            return false;
        k_.state.isDanger = true;
        k_.setTurn(Side::Black);
        const ball::Cell attacker{k_.state.attackerX, k_.state.attackerY};
        if (acceptable(p, attacker, OwnPiece::Skip)) return playRescueMove(k_, p, attacker);
        for (const ball::Cell to : escapes(at, k_.cellOf({Side::White, K::King, 0}).col))
            if (acceptable(p, to, OwnPiece::Test)) return playRescueMove(k_, p, to);
        return none();
    }

private:
    PieceId piece(int n) const { return {Side::Black, row_.pieces.kind, n}; }
    bool none() {
        k_.move.isValid = false;
        return false;
    }
    bool acceptable(const PieceId& p, ball::Cell to, OwnPiece own) {
        k_.position.clearPassOver();
        return rescueMoveAcceptable(k_, p, to, own);
    }

    TrialMoves& k_;
    const StepperRow& row_;
};

bool step(TrialMoves& k, const StepperRow& row, int thing1) {
    if (!hasMarks(k.position.profile, row.pieces.kind)) return false;
    Stepper s(k, row);
    if (!k.state.isDanger) return s.quiet();
    if (!row.pieces.holds(thing1)) return false;
    return s.rescue(thing1);
}

// ---- The diagonal capture search: a pawn takes diagonally, a delegate
// orthogonally, one cell by plain offsets (takesPlainly).

// Census slot 0 (white pawn 1) is not looked at; slots 1 to 119 are.
constexpr size_t kFirstSlot = 1, kSlotEnd = 120;

bool killSearch(TrialMoves& k, const SlotRange& pieces) {
    const size_t end = std::min({kSlotEnd, k.position.censusX().size(), k.position.censusY().size()});
    for (int i : pieces) {
        const PieceId piece{Side::Black, pieces.kind, i};
        const Entry* e = k.entry(piece);
        if (!e || e->alive() != 1) continue;
        const ball::Cell at{e->row(), e->col()};
        for (size_t slot = kFirstSlot; slot < end; ++slot) {
            const ball::Cell there{k.position.censusX()[slot], k.position.censusY()[slot]};
            // The slots of pieces off the board hold (0, 0): never a target.
            if (!ball::onBoard(there) || !takesPlainly(k.position, pieces.kind, at, there)) continue;
            k.load(piece);
            if (!k.checkMove(there) || !dontcauseDanger(k, piece, there)) continue;
            k.load(piece);
            return k.checkMove(there) && k.commit();
        }
    }
    return false;
}

// ---- Promotion blocking.

// A blocking pair: the white piece whose kind word and number the name of
// the person's last moved piece must hold, its black partner, and the column
// sign s (+1 for the white piece that starts on column 15, -1 on column 11).
struct BlockPair {
    int white, black, sign;
};
// Infinity's pawns and delegates pair alike.
constexpr BlockPair kInfinityPairs[] = {
    {.white = 1, .black = 4, .sign = 1},  {.white = 2, .black = 5, .sign = 1},  {.white = 3, .black = 6, .sign = 1},
    {.white = 4, .black = 1, .sign = -1}, {.white = 5, .black = 2, .sign = -1}, {.white = 6, .black = 3, .sign = -1}};
constexpr BlockPair kClassicPawnPairs[] = {
    {.white = 1, .black = 5, .sign = 1},  {.white = 2, .black = 6, .sign = 1},  {.white = 3, .black = 7, .sign = 1},
    {.white = 4, .black = 8, .sign = 1},  {.white = 5, .black = 1, .sign = -1}, {.white = 6, .black = 2, .sign = -1},
    {.white = 7, .black = 3, .sign = -1}, {.white = 8, .black = 4, .sign = -1}};

// A blocking step: the white piece's last step (the sign of its row change,
// and its column moved toward the partner's side or kept), and the black
// piece's answer: its row change and a column step against the sign.
struct BlockStep {
    int rowSign;
    bool toward;  // s * (column change) > 0; otherwise the column is unchanged
    int dr;
    int againstSign;  // the column changes by -s times this
};
constexpr BlockStep kPawnSteps[] = {{.rowSign = 0, .toward = true, .dr = 0, .againstSign = 1},
                                    {.rowSign = -1, .toward = false, .dr = -1, .againstSign = 0},
                                    {.rowSign = 1, .toward = false, .dr = 1, .againstSign = 0}};
constexpr BlockStep kDelegateSteps[] = {{.rowSign = -1, .toward = true, .dr = -1, .againstSign = 1},
                                        {.rowSign = 1, .toward = true, .dr = 1, .againstSign = 1}};

int signOf(int v) { return (v > 0) - (v < 0); }

bool stopPromote(TrialMoves& k, Kind kind, std::span<const BlockPair> pairs, std::span<const BlockStep> steps) {
    const PersonsMove& last = k.personsMove;
    const ball::Cell origin = last.formerSpot;
    for (const BlockPair& p : pairs) {
        // As a substring test over the piece's name: a move of pawn 10 to 14,
        // of either side, answers pawn 1's pair too.
        if (!namedBy(last.previousPiece, kind, p.white) || marked(k.state.marks.locked[kind], p.black)) continue;
        // A white piece that is gone (taken, or promoted) is in nobody's way:
        // its entry's row and column are no cell it stepped to.
        const PieceId white{Side::White, kind, p.white};
        if (!k.present(white)) continue;
        const ball::Cell now = k.cellOf(white);
        const PieceId blocker{Side::Black, kind, p.black};
        for (const BlockStep& s : steps) {
            if (signOf(now.row - origin.row) != s.rowSign) continue;
            if (s.toward ? p.sign * (now.col - origin.col) <= 0 : now.col != origin.col) continue;
            if (!k.present(blocker)) continue;
            const ball::Cell from = k.cellOf(blocker);
            const ball::Cell to{from.row + s.dr, from.col - s.againstSign * p.sign};
            k.load(blocker);
            if (!k.checkMove(to) || attackedThere(k, blocker, to) || !dontcauseDanger(k, blocker, to)) continue;
            k.load(blocker);
            return k.checkMove(to) && k.commit();
        }
    }
    return false;
}

}  // namespace

bool dontcauseDanger(TrialMoves& k, const PieceId& piece, ball::Cell cell) {
    k.move.isValid = false;
    if (!ball::onBoard(cell)) return false;  // no piece is considered off the board
    k.position.clearPassOver();
    bool danger = false;
    {
        Trial considered(k.position, piece, cell, std::nullopt, Trial::Blockers::Rebuild);
        k.state.isDanger = false;
        for (Kind kind : kGuarded)
            if (exposed(k, kind)) {
                danger = true;
                break;
            }
    }
    k.setTurn(Side::Black);
    k.state.isDanger = danger;
    k.move.isValid = !danger;
    return !danger;
}

std::optional<ball::Cell> quietStep(Kind kind, int n, ball::Cell at, int choice) {
    for (const QuietRow& q : kind == K::Pawn ? std::span<const QuietRow>(kPawnQuiet) : kDelegateQuiet) {
        if (!q.pieces.holds(n) || !inBand(q.band, at.col)) continue;
        const H h = q.choices[choice == 2 ? 1 : 0];
        const ball::Cell to{at.row + h.dr, at.col + h.dc};
        if ((q.crossing == Crossing::North && to.row == 0) || (q.crossing == Crossing::South && to.row == ball::kRows + 1))
            return ball::fold(to);
        return to;
    }
    return std::nullopt;
}

bool goPawn(TrialMoves& k, int thing1, int) { return step(k, kPawnStepper, thing1); }
bool goDelegate(TrialMoves& k, int thing1, int) {
    return k.position.profile.infinity() && step(k, kDelegateStepper, thing1);
}

bool pawnKillDiagnol(TrialMoves& k) { return killSearch(k, sets::kPawns); }
bool delegateKillDiagnol(TrialMoves& k) { return k.position.profile.infinity() && killSearch(k, sets::kDelegates); }

bool stopPawnPromote(TrialMoves& k) {
    if (k.position.profile.infinity()) return stopPromote(k, K::Pawn, kInfinityPairs, kPawnSteps);
    return stopPromote(k, K::Pawn, kClassicPawnPairs, kPawnSteps);
}

bool stopDelegatePromote(TrialMoves& k) {
    return k.position.profile.infinity() && stopPromote(k, K::Delegate, kInfinityPairs, kDelegateSteps);
}

}  // namespace orb
