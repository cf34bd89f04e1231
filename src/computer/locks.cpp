/*
 * Decides whether a black piece may move to a cell without exposing a more valuable piece, and
 * remembers a bad answer as a mark on the piece. `reaction` finds the chain for the piece's kind,
 * runs it with the piece placed on the cell, then restores the position and checks the move's
 * legality. The mark outlives the call, so one exposed cell also refuses the piece's later cells.
 */
#include "computer/locks.h"

#include "computer/exposure.h"
#include "computer/orders.h"

namespace orb {

namespace {

using K = Kind;

// The safety chains (orders.h): the exposure tests, in order, that judge a
// considered move of a kind. None tests the moving kind itself, and none the
// pawns or delegates.
using orders::classicChain;
using orders::infinityChain;

struct LockRow {
    Kind kind;
    std::span<const Kind> chain;
};

// In value order.
constexpr LockRow kInfinity[] = {
    {K::Genie, infinityChain(K::King)},     {K::Queen, infinityChain(K::Genie)},
    {K::Ghost, infinityChain(K::Queen)},    {K::Ninja, infinityChain(K::Queen)},
    {K::Matador, infinityChain(K::Queen)},  {K::Rook, infinityChain(K::Queen)},
    {K::Bishop, infinityChain(K::Queen)},   {K::Jester, infinityChain(K::Queen)},
    {K::Knight, infinityChain(K::Queen)},   {K::Delegate, infinityChain(K::Knight)},
    {K::Pawn, infinityChain(K::Knight)},
};
constexpr LockRow kClassic[] = {
    {K::Queen, classicChain(K::King)},  {K::Rook, classicChain(K::Queen)}, {K::Bishop, classicChain(K::Queen)},
    {K::Knight, classicChain(K::Queen)}, {K::Pawn, classicChain(K::Knight)},
};

constexpr Kind kindOf(const LockRow& r) { return r.kind; }

}  // namespace

std::span<const Kind> lockKinds(const Profile& p) { return orders::kindColumn<kInfinity, kClassic>(p); }

bool lockMarked(const ComputerState& c, const PieceId& piece) {
    return piece.kind != K::King && marked(c.marks.locked[piece.kind], piece.n);
}

// Unlike `lockMarked` this does not screen out the king; `reaction` gets here only for a kind with
// a lock row, and no row is the king's.
void setLockMark(ComputerState& c, const PieceId& piece) { mark(c.marks.locked[piece.kind], piece.n); }

bool reaction(TrialMoves& k, const PieceId& piece, ball::Cell to) {
    const LockRow* row = orders::rowOf<LockRow>(k.position.profile, kInfinity, kClassic, piece.kind);
    const Entry* e = k.entry(piece);
    if (!row || piece.side != Side::Black || !e || e->alive() != 1 || !ball::onBoard({e->row(), e->col()}) ||
        !ball::onBoard(to)) {
        k.move.isValid = false;
        return false;
    }
    // The exposure tests may overwrite the attacker's cell, which callers still need after the
    // lock.
    const int attackerX = k.state.attackerX, attackerY = k.state.attackerY;
    {
        // The trial lasts only to the end of this block, so the legality check below starts from
        // the piece's real cell.
        Trial considered(k.position, piece, to, std::nullopt, Trial::Blockers::PassOver);
        k.load(piece);
        for (Kind kind : row->chain)
            if (exposed(k, kind)) {
                setLockMark(k.state, piece);
                break;
            }
    }
    k.position.clearPassOver();
    k.state.attackerX = attackerX;
    k.state.attackerY = attackerY;
    k.setTurn(Side::Black);
    k.load(piece);
    const bool legal = k.checkMove(to);
    // The mark is read from the state, not from the loop, so one set by an earlier call refuses
    // the move even when this chain found nothing.
    return legal && !lockMarked(k.state, piece);
}

}  // namespace orb
