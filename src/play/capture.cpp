#include "play/capture.h"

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
void eachTaken(const Position& c, const PieceId& mover, ball::Cell target, const CaptureRule& rule, Each each) {
    for (Side s : kSides) {
        if (!rule.eitherSide && s == mover.side) continue;
        for (const SlotRange& range : rule.order)
            for (int n : range) {
                const PieceId id{s, range.kind, n};
                const Entry* e = c.registry().at(id);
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

std::vector<PieceId> takenBy(const Position& c, const PieceId& mover, ball::Cell target, const CaptureRule& rule) {
    std::vector<PieceId> taken;
    eachTaken(c, mover, target, rule, [&](const PieceId& id) {
        taken.push_back(id);
        return true;
    });
    return taken;
}

std::optional<PieceId> firstTaken(const Position& c, const PieceId& mover, ball::Cell target, const CaptureRule& rule) {
    std::optional<PieceId> first;
    eachTaken(c, mover, target, rule, [&](const PieceId& id) {
        first = id;
        return false;
    });
    return first;
}

const CaptureRule& captureRule(const Profile& p, Source source) {
    if (source != Source::Received) return kLocalCapture;
    return p.online() ? kReceivedCaptureOnline : kReceivedCapture;
}

}  // namespace orb
