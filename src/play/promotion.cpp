#include "play/promotion.h"

#include "board/piece_sets.h"
#include "board/setup.h"
#include "engine/scene.h"
#include "board/looks.h"

namespace orb {

void setPromotePieces(Controller& c) {
    for (Side s : kSides)
        for (int n : sets::kPromotedQueens) parkPivot(c, {s, Kind::Queen, n});
    if (!c.profile.infinity()) return;
    for (Side s : kSides)
        for (int n : sets::kGenies) parkPivot(c, {s, Kind::Genie, n});
}

bool onPromotionColumn(Side s, int col) {
    return s == Side::White ? (col == 6 || col == 20) : (col == 8 || col == 18);
}

std::optional<PieceId> promotionOf(const Controller& c, const PieceId& piece, ball::Cell to) {
    if (!onPromotionColumn(piece.side, to.col)) return std::nullopt;
    std::optional<PieceId> becomes;
    if (piece.kind == Kind::Pawn) becomes = PieceId{piece.side, Kind::Queen, piece.n};
    if (piece.kind == Kind::Delegate && c.profile.infinity()) becomes = PieceId{piece.side, Kind::Genie, piece.n};
    if (!becomes || !c.registry.at(*becomes)) return std::nullopt;
    return becomes;
}

namespace {

// Brings the spare piece `to` onto the cell of `from`, which leaves the board.
void swapIn(Controller& c, const PieceId& from, const PieceId& to, const Entry& cleared) {
    Entry& fromEntry = *c.registry.at(from);
    Entry& toEntry = *c.registry.at(to);
    const std::string fromPivot = pivotName(c.profile, from), toPivot = pivotName(c.profile, to);
    // Online, a piece leaving by promotion parks at 1000 whatever the start used.
    const float park = c.profile.online() ? 1000.0f : c.profile.parkPosition;
    setPivotPosition(c, toPivot, 0.0f);
    toEntry = fromEntry;
    if (Object* p = c.findObject(fromPivot)) setPivotEuler(c, toPivot, p->localEuler);
    setPivotPosition(c, fromPivot, park);
    fromEntry = cleared;
    playSound(c, c.queenSound, c.volume);
}

}  // namespace

void promotePawn(Controller& c) {
    const bool online = c.profile.online();
    for (Side s : kSides)
        for (int n : sets::kPawns) {
            const Entry* pawn = c.registry.at(s, Kind::Pawn, n);
            if (!pawn || !onPromotionColumn(s, pawn->col()) || !c.registry.at(s, Kind::Queen, n)) continue;
            swapIn(c, {s, Kind::Pawn, n}, {s, Kind::Queen, n}, online ? Entry{} : Entry{{0, 1200, 1200}});
            if (!online) return;
        }
}

void promoteDelegate(Controller& c) {
    if (!c.profile.infinity()) return;
    for (Side s : kSides)
        for (int n : sets::kDelegates) {
            const Entry* d = c.registry.at(s, Kind::Delegate, n);
            if (!d || !onPromotionColumn(s, d->col()) || !c.registry.at(s, Kind::Genie, n)) continue;
            swapIn(c, {s, Kind::Delegate, n}, {s, Kind::Genie, n}, Entry{});
        }
}

}  // namespace orb
