#include "play/capture.h"

#include "board/looks.h"
#include "board/piece_sets.h"

namespace orb {

namespace {

using namespace sets;

// The capture order of a side: neither the census order nor the value order.
constexpr SlotRange kInfinityCaptureOrder[] = {kPawns,  kDelegates, kRooks, kBishops, kKnights,  kQueens,
                                               kGenies, kGhost,     kNinja, kJester,  kMatador, kKing};
constexpr SlotRange kClassicCaptureOrder[] = {kPawns, kRooks, kBishops, kKnights, kQueens, kKing};

std::span<const SlotRange> captureOrder(const Profile& p) {
    if (p.infinity()) return kInfinityCaptureOrder;
    return kClassicCaptureOrder;
}

}  // namespace

void killenemy(Controller& c) {
    for (Side s : kSides) {
        if (c.turncolor == sideWord(s)) continue;
        for (const SlotRange& range : captureOrder(c.profile))
            for (int n : range) {
                const Kind kind = range.kind;
                PieceId id{s, kind, n};
                Entry* e = c.registry.at(id);
                if (!e || e->row() != c.tryPositionX || e->col() != c.tryPositionY) continue;
                e->set(0, 0, 0);
                setPivotPosition(c, pivotName(c.profile, id), c.profile.parkPosition);
                if (kind == Kind::King) {
                    bool& alive = s == Side::White ? c.whitealive : c.blackalive;
                    c.setSynced(alive, false, s == Side::White ? sync::whitealive : sync::blackalive);
                }
                c.setSynced(c.killed, 1, sync::killed);
            }
    }
}

}  // namespace orb
