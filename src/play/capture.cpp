#include "play/capture.h"

#include "board/looks.h"

namespace orb {

namespace {

using namespace sets;

// Each order serves both rule sets: a kind a rule set lacks has no entry on
// the board (Classic's spare genies stay at (0, 0)), so it takes nothing.
// The capture order of a move played here: neither the census order nor the value order.
constexpr SlotRange kLocalOrder[] = {kPawns,  kDelegates, kRooks, kBishops, kKnights,  kQueens,
                                     kGenies, kGhost,     kNinja, kJester,  kMatador, kKing};
// The capture order of a received move.
constexpr SlotRange kReceivedOrder[] = {kDelegates, kPawns, kRooks, kBishops, kKnights, kQueens,
                                        kMatador,   kNinja, kGhost, kJester,  kGenies,  kKing};

// Every piece the rule takes on the target, in its order, until `each` says stop.
template <class Each>
void eachTaken(const Controller& c, const PieceId& mover, ball::Cell target, const CaptureRule& rule, Each each) {
    for (Side s : kSides) {
        if (!rule.eitherSide && s == mover.side) continue;
        for (const SlotRange& range : rule.order)
            for (int n : range) {
                const PieceId id{s, range.kind, n};
                const Entry* e = c.registry.at(id);
                if (e && e->row() == target.row && e->col() == target.col && !each(id)) return;
            }
    }
}

}  // namespace

const CaptureRule kLocalCapture{
    .order = kLocalOrder, .eitherSide = false, .park = std::nullopt, .kingEndsGameLater = false};
const CaptureRule kReceivedCapture{
    .order = kReceivedOrder, .eitherSide = true, .park = std::nullopt, .kingEndsGameLater = true};
const CaptureRule kReceivedCaptureOnline{
    .order = kReceivedOrder, .eitherSide = true, .park = 1000.0f, .kingEndsGameLater = true};

std::vector<PieceId> takenBy(const Controller& c, const PieceId& mover, ball::Cell target, const CaptureRule& rule) {
    std::vector<PieceId> taken;
    eachTaken(c, mover, target, rule, [&](const PieceId& id) {
        taken.push_back(id);
        return true;
    });
    return taken;
}

std::optional<PieceId> firstTaken(const Controller& c, const PieceId& mover, ball::Cell target, const CaptureRule& rule) {
    std::optional<PieceId> first;
    eachTaken(c, mover, target, rule, [&](const PieceId& id) {
        first = id;
        return false;
    });
    return first;
}

void killenemy(Controller& c, std::span<const PieceId> taken, const CaptureRule& rule) {
    const float park = rule.park.value_or(c.profile.parkPosition);
    for (const PieceId& id : taken) {
        c.registry.at(id)->set(0, 0, 0);
        setPivotPosition(c, pivotName(c.profile, id), park);
        c.setSynced(c.killed, 1, sync::killed);
        if (id.kind == Kind::King) {
            const bool white = id.side == Side::White;
            c.setSynced(white ? c.whitealive : c.blackalive, false, white ? sync::whitealive : sync::blackalive);
            if (rule.kingEndsGameLater) c.invoke("startNewGame", white ? 2.0 : 3.0);
        }
    }
}

}  // namespace orb
