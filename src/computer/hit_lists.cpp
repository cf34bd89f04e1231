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

constexpr int kAllTargets = 20;

// The safety chains of the rows (orders.h).
constexpr auto kKingChain = orders::classicChain(K::King);
constexpr auto kKingQueens = orders::classicChain(K::Queen);
constexpr auto kKingQueensRooks = orders::classicChain(K::Rook);
constexpr auto kKingToBishops = orders::classicChain(K::Bishop);
constexpr auto kKingToKnights = orders::classicChain(K::Knight);
constexpr auto kKingGenie = orders::infinityChain(K::Genie);
constexpr auto kKingGenieQueens = orders::infinityChain(K::Queen);
constexpr auto kFive = orders::hitListChain(K::Ninja);
constexpr auto kSix = orders::hitListChain(K::Rook);
constexpr auto kSeven = orders::hitListChain(K::Bishop);
constexpr auto kEight = orders::hitListChain(K::Knight);

// Infinity, genies and queens: the jester fourth, the ghost, ninja and
// matador after the rooks.
constexpr AttackerRow kInfinityQueenTier[] = {
    {kPawns, R::PinChecked, kKingGenieQueens},   {kDelegates, R::PinChecked, kKingGenieQueens},
    {kKnights, R::PinChecked, kKingGenieQueens}, {kJester, R::PinChecked, kKingGenieQueens},
    {kBishops, R::PinChecked, kKingGenieQueens}, {kRooks, R::PinChecked, kKingGenieQueens},
    {kGhost, R::PinChecked, kKingGenieQueens},   {kNinja, R::PinChecked, kKingGenieQueens},
    {kMatador, R::PinChecked, kKingGenieQueens}, {kQueens, R::QueenTier, kKingGenie},
    {kGenies, R::QueenTier, kKingGenie},         {kKing, R::King, kKingChain},
};

// Infinity, rooks, ghost, ninja, matador and jester.
constexpr AttackerRow kInfinityRookTier[] = {
    {kPawns, R::PinChecked, kSix},  {kDelegates, R::PinChecked, kSix}, {kKnights, R::PinChecked, kSix},
    {kJester, R::Covered, kFive},   {kNinja, R::Covered, kFive},       {kGhost, R::Covered, kFive},
    {kMatador, R::Covered, kFive},  {kBishops, R::PinChecked, kSix},   {kRooks, R::Covered, kFive},
    {kQueens, R::Guarded, kFive},   {kGenies, R::Guarded, kFive},      {kKing, R::King, kFive},
};

// Infinity, bishops.
constexpr AttackerRow kInfinityBishops[] = {
    {kPawns, R::PinChecked, kEight},  {kDelegates, R::PinChecked, kEight}, {kKnights, R::PinChecked, kSeven},
    {kJester, R::Guarded, kSeven},    {kNinja, R::Guarded, kSeven},        {kGhost, R::Guarded, kSeven},
    {kMatador, R::Guarded, kSeven},   {kBishops, R::Covered, kSeven},      {kRooks, R::Covered, kSeven},
    {kQueens, R::Guarded, kSeven},    {kGenies, R::Guarded, kSeven},       {kKing, R::King, kSeven},
};

// Infinity, knights: the matador tried twice, no delegate, genie 1 alone.
constexpr AttackerRow kInfinityKnights[] = {
    {kPawns, R::PinChecked, kSeven},  {kMatador, R::PinChecked, kSeven},       {kKnights, R::Covered, kSeven},
    {kJester, R::Covered, kSeven},    {kNinja, R::Covered, kSeven},            {kGhost, R::Covered, kSeven},
    {kMatador, R::Covered, kSeven},   {kBishops, R::Guarded, kSeven},          {kRooks, R::Guarded, kSeven},
    {kQueens, R::Guarded, kSeven},    {{K::Genie, 1, 1}, R::Covered, kSeven},  {kKing, R::King, kSeven},
};

// Infinity, pawns and delegates.
constexpr AttackerRow kInfinityPawnTier[] = {
    {kPawns, R::PinChecked, kEight}, {kDelegates, R::PinChecked, kEight}, {kKnights, R::Guarded, kEight},
    {kJester, R::Guarded, kEight},   {kNinja, R::Guarded, kEight},        {kGhost, R::Guarded, kEight},
    {kMatador, R::Guarded, kEight},  {kBishops, R::Guarded, kEight},      {kRooks, R::Guarded, kEight},
    {kQueens, R::Guarded, kEight},   {kGenies, R::Guarded, kEight},       {kKing, R::King, kEight},
};

// Classic: pawns, knights, bishops, rooks, queens, the king.
constexpr AttackerRow kClassicQueens[] = {
    {kPawns, R::PinChecked, kKingQueens},   {kKnights, R::PinChecked, kKingQueens},
    {kBishops, R::PinChecked, kKingQueens}, {kRooks, R::PinChecked, kKingQueens},
    {kQueens, R::QueenTier, kKingChain},    {kKing, R::King, kKingChain},
};
constexpr AttackerRow kClassicRooks[] = {
    {kPawns, R::PinChecked, kKingQueensRooks},   {kKnights, R::PinChecked, kKingQueensRooks},
    {kBishops, R::PinChecked, kKingQueensRooks}, {kRooks, R::Covered, kKingQueens},
    {kQueens, R::Guarded, kKingQueens},          {kKing, R::King, kKingQueens},
};
constexpr AttackerRow kClassicBishops[] = {
    {kPawns, R::PinChecked, kKingToBishops}, {kKnights, R::PinChecked, kKingToBishops},
    {kBishops, R::Covered, kKingToBishops},  {kRooks, R::Covered, kKingToBishops},
    {kQueens, R::Guarded, kKingToBishops},   {kKing, R::King, kKingQueens},
};
constexpr AttackerRow kClassicKnights[] = {
    {kPawns, R::PinChecked, kKingToKnights}, {kKnights, R::Covered, kKingToKnights},
    {kBishops, R::Guarded, kKingToKnights},  {kRooks, R::Guarded, kKingToKnights},
    {kQueens, R::Guarded, kKingToKnights},   {kKing, R::King, kKingQueens},
};
constexpr AttackerRow kClassicPawns[] = {
    {kPawns, R::PinChecked, kKingToKnights}, {kKnights, R::Guarded, kKingToKnights},
    {kBishops, R::Guarded, kKingToKnights},  {kRooks, R::Guarded, kKingToKnights},
    {kQueens, R::Guarded, kKingToKnights},   {kKing, R::King, kKingQueens},
};

constexpr HitListTable kInfinityLists[] = {
    {"hitListGenie", kGenieSlots, kInfinityQueenTier},   {"hitListQueens", kQueens, kInfinityQueenTier},
    {"hitListGhost", kGhost, kInfinityRookTier},    {"hitListNinja", kNinja, kInfinityRookTier},
    {"hitListMatador", kMatador, kInfinityRookTier}, {"hitListRook", kRooks, kInfinityRookTier},
    {"hitListBishop", kBishops, kInfinityBishops},   {"hitListJester", kJester, kInfinityRookTier},
    {"hitListKnight", kKnights, kInfinityKnights},   {"hitListDelegate", kDelegates, kInfinityPawnTier},
    {"hitListPawn", kPawns, kInfinityPawnTier},
};
constexpr HitListTable kClassicLists[] = {
    {"hitListQueens", kQueens, kClassicQueens}, {"hitListRook", kRooks, kClassicRooks},
    {"hitListBishop", kBishops, kClassicBishops}, {"hitListKnight", kKnights, kClassicKnights},
    {"hitListPawn", kPawns, kClassicPawns},
};

// What a rule makes of an attacker's legal capture.
enum class Verdict { Capture, GiveUp, NextTarget, EndList };

void lock(Controller& c, const PieceId& attacker) {
    if (attacker.kind == K::King) {
        c.marks.kingLocked = 1;
        return;
    }
    setLockMark(c, attacker);
}

// The attacker named, loaded and its capture tried again, after tests that
// used the move under test.
void retry(Computer& k, const PieceId& attacker, ball::Cell cell) {
    k.load(attacker);
    k.nameSelected3(attacker);
    k.tryMove(cell);
}

// The pin test: the capture written into the registry, the census passed
// over, the row's exposure tests until one finds danger (which locks the
// attacker), the registry put back, and the capture tried again. True when
// the attacker is pinned; a chain not run finds nothing.
bool pinned(Computer& k, const AttackerRow& row, const PieceId& attacker, const PieceId& target, ball::Cell cell) {
    Controller& c = k.c;
    const bool runsChain = !c.kingUltraDanger || row.rule == R::King;
    bool danger = false;
    {
        Trial considered(c, attacker, cell, target, Trial::Blockers::PassOver);
        k.load(attacker);
        for (Kind kind : row.chain) {
            if (!runsChain) break;
            if (exposed(k, kind)) {
                lock(c, attacker);
                danger = true;
                break;
            }
        }
    }
    retry(k, attacker, cell);
    return danger;
}

Verdict judge(Computer& k, const AttackerRow& row, const PieceId& attacker, const PieceId& target, ball::Cell cell) {
    Controller& c = k.c;
    const bool anyCost = c.kingUltraDanger;
    switch (row.rule) {
        case R::PinChecked: return pinned(k, row, attacker, target, cell) ? Verdict::GiveUp : Verdict::Capture;
        case R::Guarded:
            if (attacked(k, cell) && !anyCost) return Verdict::GiveUp;
            pinned(k, row, attacker, target, cell);
            return Verdict::Capture;
        case R::Covered:
            if (attacked(k, cell)) {
                c.isValid = false;
                if (!covered(k, cell) && !anyCost) return Verdict::GiveUp;
            }
            pinned(k, row, attacker, target, cell);
            return Verdict::Capture;
        case R::QueenTier: {
            bool acceptable = true;
            if (attacked(k, cell)) {
                c.isValid = false;
                const bool cover = covered(k, cell);
                acceptable = anyCost || cover || nearWhiteKing(k, cell);
            }
            const bool pin = pinned(k, row, attacker, target, cell);
            if (acceptable) return Verdict::Capture;
            return pin ? Verdict::GiveUp : Verdict::NextTarget;
        }
        case R::King:
            if (attacked(k, cell)) return Verdict::EndList;
            pinned(k, row, attacker, target, cell);
            return Verdict::Capture;
    }
    return Verdict::GiveUp;
}

}  // namespace

bool hitListKing(Computer& k) {
    const PieceId whiteKing{Side::White, Kind::King, 0};
    for (const SlotRange& r : orders::of<SlotRange>(k.c.profile, orders::kInfinityKingCapture, orders::kClassicAscending))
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

bool hitList(Computer& k, const HitListTable& list, int jag) {
    Controller& c = k.c;
    SlotRange targets = list.targets;
    if (jag != kAllTargets) {
        if (jag < targets.first || jag > targets.last) return false;
        targets.first = targets.last = jag;
    }
    c.isDanger = false;
    for (const AttackerRow& row : list.rows) {
        c.isDanger = false;
        for (int n = row.attackers.first; n <= row.attackers.last; ++n) {
            const PieceId attacker{Side::Black, row.attackers.kind, n};
            if (!k.present(attacker)) continue;
            k.load(attacker);
            k.nameSelected3(attacker);
            for (int t = targets.first; t <= targets.last; ++t) {
                const PieceId target{Side::White, targets.kind, t};
                const Entry* e = k.entry(target);
                if (!e || e->alive() != 1) continue;
                const ball::Cell cell{e->row(), e->col()};
                k.load(attacker);
                if (!k.tryMove(cell)) continue;
                const Verdict v = judge(k, row, attacker, target, cell);
                if (v == Verdict::NextTarget) continue;
                if (v == Verdict::Capture) {
                    retry(k, attacker, cell);
                    if (k.commit()) {
                        c.alreadyMoved = true;
                        return true;
                    }
                }
                c.isValid = false;
                c.isDanger = false;
                if (v == Verdict::EndList) return false;
                break;  // this attacker gives up
            }
        }
    }
    return false;
}

std::span<const HitListTable> hitLists(const Profile& p) { return orders::of<HitListTable>(p, kInfinityLists, kClassicLists); }

bool hitListAgainst(Computer& k, Kind target, int jag) {
    for (const HitListTable& l : hitLists(k.c.profile))
        if (l.targets.kind == target) return hitList(k, l, jag);
    return false;
}

bool hitListSweep(Computer& k, Kind target) {
    if (target == K::King) return hitListKing(k);
    return hitListAgainst(k, target, kAllTargets);
}

}  // namespace orb
