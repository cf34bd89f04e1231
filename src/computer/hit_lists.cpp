#include "computer/hit_lists.h"

#include "computer/orders.h"

namespace orb {

bool hitListKing(Computer& k) {
    const PieceId whiteKing{Side::White, Kind::King, 0};
    for (const SlotRange& r : orders::of<SlotRange>(k.c.profile, orders::kInfinityKingCapture, orders::kClassicKingCapture))
        for (int n = r.first; n <= r.last; ++n) {
            const PieceId attacker{Side::Black, r.kind, n};
            if (!k.present(attacker)) continue;
            k.load(attacker);
            if (!k.tryMove(k.cellOf(whiteKing))) continue;
            if (!k.commit()) continue;
            k.c.alreadyMoved = true;
            return true;
        }
    return false;
}

Stage hitListOf(const Profile&, Kind target) {
    if (target == Kind::King) return hitListKing;
    return nullptr;
}

}  // namespace orb
