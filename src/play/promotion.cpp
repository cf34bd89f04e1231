/*
 * Parks the spare queens and genies, and decides which pieces a move promotes. The decision looks
 * ahead: the registry still holds the board before the move, so the mover and the taken pieces are
 * judged by where they will be.
 */
#include "play/promotion.h"

#include <algorithm>

#include "board/piece_sets.h"
#include "board/position.h"
#include "view/looks.h"

namespace orb {

void setPromotePieces(SceneRefs& c) {
    for (Side s : kSides)
        for (int n : sets::kPromotedQueens) parkPivot(c, {s, Kind::Queen, n});
    if (!c.profile.infinity()) return;
    for (Side s : kSides)
        for (int n : sets::kGenies) parkPivot(c, {s, Kind::Genie, n});
}

bool onPromotionColumn(Side s, int col) {
    return s == Side::White ? (col == 6 || col == 20) : (col == 8 || col == 18);
}

std::vector<PieceId> promotionsOf(const Position& c, const PieceId& mover, ball::Cell to,
                                  std::span<const PieceId> taken) {
    std::vector<PieceId> out;
    // The column a piece stands on once the move is made: the mover's
    // target, none for a piece taken.
    auto promotes = [&](const PieceId& id) {
        const Entry* e = c.registry().at(id);
        if (!e || !c.registry().at(promotedTo(id))) return false;
        const bool isTaken = std::ranges::find(taken, id) != taken.end();
        // The mover's entry still holds its old column: a white pawn going from column 5 to 6 is
        // judged on 6. Column 0 is no promotion column, so a taken piece drops out.
        const int col = id == mover ? to.col : isTaken ? 0 : e->col();
        return onPromotionColumn(id.side, col);
    };
    // The lambda lets the offline return leave both loops at once, while the delegates below are
    // still checked.
    [&] {
        for (Side s : kSides)
            for (int n : sets::kPawns)
                if (const PieceId pawn{s, Kind::Pawn, n}; promotes(pawn)) {
                    out.push_back(pawn);
                    if (c.profile.offline()) return;
                }
    }();
    if (!c.profile.infinity()) return out;
    for (Side s : kSides)
        for (int n : sets::kDelegates)
            if (const PieceId delegate{s, Kind::Delegate, n}; promotes(delegate)) out.push_back(delegate);
    return out;
}

float promotedPark(const Profile& p) { return p.online() ? 1000.0f : p.parkPosition; }

}  // namespace orb
