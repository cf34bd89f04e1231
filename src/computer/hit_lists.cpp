#include "computer/hit_lists.h"

#include "computer/cell_tests.h"
#include "computer/exposure.h"
#include "computer/locks.h"
#include "computer/orders.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;
using R = Rule;

// The safety chains of the rows (orders.h), up to a kind: Classic's, and
// Infinity's, whose rook, bishop, knight and pawn tiers pass over the
// matador and the jester.
constexpr auto kKingOnly = orders::classicChain(K::King);
constexpr auto kClassicToQueens = orders::classicChain(K::Queen);
constexpr auto kClassicToRooks = orders::classicChain(K::Rook);
constexpr auto kClassicToBishops = orders::classicChain(K::Bishop);
constexpr auto kClassicToKnights = orders::classicChain(K::Knight);
constexpr auto kToGenies = orders::infinityChain(K::Genie);
constexpr auto kToQueens = orders::infinityChain(K::Queen);
constexpr auto kToNinja = orders::hitListChain(K::Ninja);
constexpr auto kToRooks = orders::hitListChain(K::Rook);
constexpr auto kToBishops = orders::hitListChain(K::Bishop);
constexpr auto kToKnights = orders::hitListChain(K::Knight);

// Infinity, genies and queens: the jester fourth, the ghost, ninja and
// matador after the rooks.
constexpr AttackerRow kInfinityQueenTier[] = {
    {kPawns,     R::Open,     kToQueens},
    {kDelegates, R::Open,     kToQueens},
    {kKnights,   R::Open,     kToQueens},
    {kJester,    R::Open,     kToQueens},
    {kBishops,   R::Open,     kToQueens},
    {kRooks,     R::Open,     kToQueens},
    {kGhost,     R::Open,     kToQueens},
    {kNinja,     R::Open,     kToQueens},
    {kMatador,   R::Open,     kToQueens},
    {kQueens,    R::NearKing, kToGenies},
    {kGenies,    R::NearKing, kToGenies},
    {kKing,      R::King,     kKingOnly},
};

// Infinity, rooks, ghost, ninja, matador and jester.
constexpr AttackerRow kInfinityRookTier[] = {
    {kPawns,     R::Open,       kToRooks},
    {kDelegates, R::Open,       kToRooks},
    {kKnights,   R::Open,       kToRooks},
    {kJester,    R::Covered,    kToNinja},
    {kNinja,     R::Covered,    kToNinja},
    {kGhost,     R::Covered,    kToNinja},
    {kMatador,   R::Covered,    kToNinja},
    {kBishops,   R::Open,       kToRooks},
    {kRooks,     R::Covered,    kToNinja},
    {kQueens,    R::Unattacked, kToNinja},
    {kGenies,    R::Unattacked, kToNinja},
    {kKing,      R::King,       kToNinja},
};

// Infinity, bishops.
constexpr AttackerRow kInfinityBishops[] = {
    {kPawns,     R::Open,       kToKnights},
    {kDelegates, R::Open,       kToKnights},
    {kKnights,   R::Open,       kToBishops},
    {kJester,    R::Unattacked, kToBishops},
    {kNinja,     R::Unattacked, kToBishops},
    {kGhost,     R::Unattacked, kToBishops},
    {kMatador,   R::Unattacked, kToBishops},
    {kBishops,   R::Covered,    kToBishops},
    {kRooks,     R::Covered,    kToBishops},
    {kQueens,    R::Unattacked, kToBishops},
    {kGenies,    R::Unattacked, kToBishops},
    {kKing,      R::King,       kToBishops},
};

// Infinity, knights: the matador tried twice, no delegate, genie 1 alone.
constexpr AttackerRow kInfinityKnights[] = {
    {kPawns,           R::Open,       kToBishops},
    {kMatador,         R::Open,       kToBishops},
    {kKnights,         R::Covered,    kToBishops},
    {kJester,          R::Covered,    kToBishops},
    {kNinja,           R::Covered,    kToBishops},
    {kGhost,           R::Covered,    kToBishops},
    {kMatador,         R::Covered,    kToBishops},
    {kBishops,         R::Unattacked, kToBishops},
    {kRooks,           R::Unattacked, kToBishops},
    {kQueens,          R::Unattacked, kToBishops},
    {{K::Genie, 1, 1}, R::Covered,    kToBishops},
    {kKing,            R::King,       kToBishops},
};

// Infinity, pawns and delegates.
constexpr AttackerRow kInfinityPawnTier[] = {
    {kPawns,     R::Open,       kToKnights},
    {kDelegates, R::Open,       kToKnights},
    {kKnights,   R::Unattacked, kToKnights},
    {kJester,    R::Unattacked, kToKnights},
    {kNinja,     R::Unattacked, kToKnights},
    {kGhost,     R::Unattacked, kToKnights},
    {kMatador,   R::Unattacked, kToKnights},
    {kBishops,   R::Unattacked, kToKnights},
    {kRooks,     R::Unattacked, kToKnights},
    {kQueens,    R::Unattacked, kToKnights},
    {kGenies,    R::Unattacked, kToKnights},
    {kKing,      R::King,       kToKnights},
};

// Classic: pawns, knights, bishops, rooks, queens, the king.
constexpr AttackerRow kClassicQueens[] = {
    {kPawns,   R::Open,     kClassicToQueens},
    {kKnights, R::Open,     kClassicToQueens},
    {kBishops, R::Open,     kClassicToQueens},
    {kRooks,   R::Open,     kClassicToQueens},
    {kQueens,  R::NearKing, kKingOnly},
    {kKing,    R::King,     kKingOnly},
};

constexpr AttackerRow kClassicRooks[] = {
    {kPawns,   R::Open,       kClassicToRooks},
    {kKnights, R::Open,       kClassicToRooks},
    {kBishops, R::Open,       kClassicToRooks},
    {kRooks,   R::Covered,    kClassicToQueens},
    {kQueens,  R::Unattacked, kClassicToQueens},
    {kKing,    R::King,       kClassicToQueens},
};

constexpr AttackerRow kClassicBishops[] = {
    {kPawns,   R::Open,       kClassicToBishops},
    {kKnights, R::Open,       kClassicToBishops},
    {kBishops, R::Covered,    kClassicToBishops},
    {kRooks,   R::Covered,    kClassicToBishops},
    {kQueens,  R::Unattacked, kClassicToBishops},
    {kKing,    R::King,       kClassicToQueens},
};

constexpr AttackerRow kClassicPawns[] = {
    {kPawns,   R::Open,       kClassicToKnights},
    {kKnights, R::Unattacked, kClassicToKnights},
    {kBishops, R::Unattacked, kClassicToKnights},
    {kRooks,   R::Unattacked, kClassicToKnights},
    {kQueens,  R::Unattacked, kClassicToKnights},
    {kKing,    R::King,       kClassicToQueens},
};
// Classic knights: as the pawns' list, but that the knights' own captures
// must be covered.
constexpr auto kClassicKnights =
    orders::replacing(std::to_array(kClassicPawns), AttackerRow{kKnights, R::Covered, kClassicToKnights});

constexpr HitListTable kInfinityLists[] = {
    {"hitListGenie", kGenieSlots, kInfinityQueenTier}, {"hitListQueens", kQueens, kInfinityQueenTier},
    {"hitListGhost", kGhost, kInfinityRookTier},       {"hitListNinja", kNinja, kInfinityRookTier},
    {"hitListMatador", kMatador, kInfinityRookTier},   {"hitListRook", kRooks, kInfinityRookTier},
    {"hitListBishop", kBishops, kInfinityBishops},     {"hitListJester", kJester, kInfinityRookTier},
    {"hitListKnight", kKnights, kInfinityKnights},     {"hitListDelegate", kDelegates, kInfinityPawnTier},
    {"hitListPawn", kPawns, kInfinityPawnTier},
};
constexpr HitListTable kClassicLists[] = {
    {"hitListQueens", kQueens, kClassicQueens},   {"hitListRook", kRooks, kClassicRooks},
    {"hitListBishop", kBishops, kClassicBishops}, {"hitListKnight", kKnights, kClassicKnights},
    {"hitListPawn", kPawns, kClassicPawns},
};

// What a rule makes of an attacker's legal capture.
enum class Verdict { Capture, GiveUp, NextTarget, EndList };

void lock(ComputerState& c, const PieceId& attacker) {
    if (attacker.kind == K::King) {
        c.marks.kingLocked = 1;
        return;
    }
    setLockMark(c, attacker);
}

// The attacker loaded and (when `names`) named in `selected3` again, and its
// capture tried again, after tests that used the move under test.
void retry(TrialMoves& k, const PieceId& attacker, ball::Cell cell, bool names = true) {
    k.load(attacker);
    if (names) k.nameSelected3(attacker);
    k.checkMove(cell);
}

// The pin test: the capture written into the registry, the census passed
// over, the chain's exposure tests until one finds danger (which locks the
// attacker), the registry put back, and the capture tried again. True when
// the attacker is pinned; a chain not run finds nothing.
bool pinned(TrialMoves& k, Rule rule, std::span<const Kind> chain, const PieceId& attacker, const PieceId& target,
            ball::Cell cell) {
    const bool runsChain = !k.state.kingUltraDanger || rule == R::King;
    bool danger = false;
    {
        Trial considered(k.position, attacker, cell, target, Trial::Blockers::PassOver);
        k.load(attacker);
        for (Kind kind : chain) {
            if (!runsChain) break;
            if (exposed(k, kind)) {
                lock(k.state, attacker);
                danger = true;
                break;
            }
        }
    }
    retry(k, attacker, cell);
    return danger;
}

// What the cell tests of a rule make of an attacker's legal capture.
enum class CellVerdict { Accepted, Refused, EndsList };

// The cell tests of a rule on an attacker's legal capture, asked with the
// capture made (MovedThere): a line the attacker hid with its own body, from
// a white piece behind it, attacks the cell. The verdict is returned and
// left in `isValid` too (1: accepted).
CellVerdict cellTests(TrialMoves& k, Rule rule, const PieceId& attacker, ball::Cell cell) {
    if (rule == R::Open) return CellVerdict::Accepted;
    const MovedThere there(k, attacker, cell);
    bool accepted = false;
    switch (rule) {
        case R::Open: break;
        case R::Unattacked: accepted = !attacked(k, cell); break;
        case R::Covered:
        case R::NearKing:
            accepted = !attacked(k, cell);
            if (k.state.isDanger) {
                k.move.isValid = false;
                accepted = covered(k, cell);
            }
            if (rule == R::NearKing && nearWhiteKing(k, cell)) {
                k.move.isValid = true;
                accepted = true;
            }
            break;
        case R::King: return attacked(k, cell) ? CellVerdict::EndsList : CellVerdict::Accepted;
    }
    return accepted ? CellVerdict::Accepted : CellVerdict::Refused;
}

// The rule on an attacker's legal capture.
Verdict judge(TrialMoves& k, Walk walk, Rule rule, std::span<const Kind> chain, const PieceId& attacker,
              const PieceId& target, ball::Cell cell) {
    const CellVerdict cells = cellTests(k, rule, attacker, cell);
    if (cells == CellVerdict::EndsList) return Verdict::EndList;
    const bool accepted = cells == CellVerdict::Accepted;
    if (walk != Walk::HitList) return accepted ? Verdict::Capture : Verdict::NextTarget;
    const bool anyCost = k.state.kingUltraDanger;
    if (!accepted && !anyCost && rule != R::NearKing) return Verdict::GiveUp;
    const bool pin = pinned(k, rule, chain, attacker, target, cell);
    // A capture after which white could take the black king is given up as
    // a pinned one is, whatever the rule and at any cost too (the black
    // king's own captures have judged its cell already). With no stage left
    // to move, the driver's fallback still plays it.
    auto unlessKingOpens = [&] {
        return rule != R::King && kingTakeableThere(k, attacker, cell) ? Verdict::GiveUp : Verdict::Capture;
    };
    if (rule == R::Open) return pin ? Verdict::GiveUp : unlessKingOpens();
    if (!accepted && !anyCost) return pin ? Verdict::GiveUp : Verdict::NextTarget;
    return unlessKingOpens();
}

}  // namespace

bool hitListKing(TrialMoves& k) {
    const PieceId whiteKing{Side::White, Kind::King, 0};
    for (const SlotRange& r :
         orders::of<SlotRange>(k.position.profile, orders::kInfinityKingCapture, orders::kClassicAscending))
        for (int n : r) {
            const PieceId attacker{Side::Black, r.kind, n};
            if (!k.present(attacker)) continue;
            k.load(attacker);
            if (!k.checkMove(k.cellOf(whiteKing))) continue;
            if (!k.commit()) continue;
            k.state.alreadyMoved = true;
            return true;
        }
    return false;
}

RunEnd captureRun(TrialMoves& k, Walk walk, const SlotRange& attackers, const SlotRange& targets, Rule rule,
                  std::span<const Kind> chain) {
    const bool hitList = walk == Walk::HitList;
    const bool names = walk != Walk::Opening;
    if (names) k.state.isDanger = false;
    for (int n : attackers) {
        const PieceId attacker{Side::Black, attackers.kind, n};
        if (!k.present(attacker)) continue;
        if (hitList) k.load(attacker);
        if (names) k.nameSelected3(attacker);
        for (int t : targets) {
            const PieceId target{Side::White, targets.kind, t};
            const Entry* e = k.liveEntry(target);
            if (!e) continue;
            const ball::Cell cell{e->row(), e->col()};
            k.load(attacker);
            if (!k.checkMove(cell)) continue;
            Verdict v = judge(k, walk, rule, chain, attacker, target, cell);
            if (v == Verdict::Capture) {
                retry(k, attacker, cell, names);
                if (k.commit()) {
                    if (hitList) k.state.alreadyMoved = true;
                    return RunEnd::Moved;
                }
                v = hitList ? Verdict::GiveUp : Verdict::NextTarget;
            }
            if (v == Verdict::NextTarget) continue;
            k.move.isValid = false;
            k.state.isDanger = false;
            if (v == Verdict::EndList) return RunEnd::EndedList;
            break;  // this attacker gives up
        }
    }
    return RunEnd::None;
}

bool hitList(TrialMoves& k, const HitListTable& list, int jag) {
    SlotRange targets = list.targets;
    if (jag != kAllTargets) {
        if (!targets.holds(jag)) return false;
        targets.first = targets.last = jag;
    }
    for (const AttackerRow& row : list.rows) {
        const RunEnd end = captureRun(k, Walk::HitList, row.attackers, targets, row.rule, row.chain);
        if (end != RunEnd::None) return end == RunEnd::Moved;
    }
    return false;
}

std::span<const HitListTable> hitLists(const Profile& p) { return orders::of<HitListTable>(p, kInfinityLists, kClassicLists); }

bool hitListAgainst(TrialMoves& k, Kind target, int jag) {
    for (const HitListTable& l : hitLists(k.position.profile))
        if (l.targets.kind == target) return hitList(k, l, jag);
    return false;
}

bool hitListSweep(TrialMoves& k, Kind target) {
    if (target == K::King) return hitListKing(k);
    return hitListAgainst(k, target, kAllTargets);
}

}  // namespace orb
