#include "computer/locks.h"

#include "computer/exposure.h"

namespace orb {

namespace {

using K = Kind;

// The safety chains: the exposure tests, in order, that judge a considered
// move of a kind. None tests the moving kind itself, and none the pawns or
// delegates.
constexpr Kind kInfinityAll[] = {K::King, K::Genie, K::Queen, K::Ghost,  K::Ninja,
                                 K::Matador, K::Rook, K::Bishop, K::Jester, K::Knight};
constexpr Kind kInfinityToQueens[] = {K::King, K::Genie, K::Queen};
constexpr Kind kInfinityToGenies[] = {K::King, K::Genie};
constexpr Kind kKingOnly[] = {K::King};
constexpr Kind kClassicAll[] = {K::King, K::Queen, K::Rook, K::Bishop, K::Knight};
constexpr Kind kClassicToQueens[] = {K::King, K::Queen};

struct LockRow {
    Kind kind;
    std::span<const Kind> chain;
};

// In value order.
constexpr LockRow kInfinity[] = {
    {K::Genie, kKingOnly},          {K::Queen, kInfinityToGenies},  {K::Ghost, kInfinityToQueens},
    {K::Ninja, kInfinityToQueens},  {K::Matador, kInfinityToQueens}, {K::Rook, kInfinityToQueens},
    {K::Bishop, kInfinityToQueens}, {K::Jester, kInfinityToQueens}, {K::Knight, kInfinityToQueens},
    {K::Delegate, kInfinityAll},    {K::Pawn, kInfinityAll},
};
constexpr LockRow kClassic[] = {
    {K::Queen, kKingOnly},         {K::Rook, kClassicToQueens},  {K::Bishop, kClassicToQueens},
    {K::Knight, kClassicToQueens}, {K::Pawn, kClassicAll},
};

std::span<const LockRow> rows(const Profile& p) {
    if (p.infinity()) return kInfinity;
    return kClassic;
}

const LockRow* rowOf(const Profile& p, Kind kind) {
    for (const LockRow& r : rows(p))
        if (r.kind == kind) return &r;
    return nullptr;
}

}  // namespace

std::span<const Kind> lockKinds(const Profile& p) {
    static const auto kinds = [](std::span<const LockRow> table) {
        std::vector<Kind> out;
        for (const LockRow& r : table) out.push_back(r.kind);
        return out;
    };
    static const std::vector<Kind> infinity = kinds(kInfinity), classic = kinds(kClassic);
    return p.infinity() ? infinity : classic;
}

bool lockMarked(const Controller& c, const PieceId& piece) {
    return piece.kind != K::King && marked(c.marks.locked[piece.kind], piece.n);
}

void setLockMark(Controller& c, const PieceId& piece) { mark(c.marks.locked[piece.kind], piece.n); }

bool reaction(Computer& k, const PieceId& piece, ball::Cell to) {
    Controller& c = k.c;
    const LockRow* row = rowOf(c.profile, piece.kind);
    const Entry* e = k.entry(piece);
    if (!row || piece.side != Side::Black || !e || e->alive() != 1 || !ball::onBoard({e->row(), e->col()}) ||
        !ball::onBoard(to)) {
        c.isValid = false;
        return false;
    }
    const int attackerX = c.attackerX, attackerY = c.attackerY;
    {
        Trial considered(c, piece, to, std::nullopt, Trial::Blockers::PassOver);
        k.load(piece);
        for (Kind kind : row->chain)
            if (exposed(k, kind)) {
                setLockMark(c, piece);
                break;
            }
    }
    c.movingX = 0;
    c.movingY = 0;
    c.attackerX = attackerX;
    c.attackerY = attackerY;
    k.setTurn(Side::Black);
    k.load(piece);
    const bool legal = k.tryMove(to);
    return legal && !lockMarked(c, piece);
}

}  // namespace orb
