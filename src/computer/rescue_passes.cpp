#include "computer/rescue_passes.h"

#include <optional>

#include "board/bookkeeping.h"
#include "computer/exposure.h"
#include "computer/leapers.h"
#include "computer/pawn_moves.h"
#include "computer/rescue.h"

namespace orb {

namespace {

using K = Kind;

// The white pieces in the order the passes try them.
constexpr SlotRange kInfinityAttackers[] = {
    {K::Pawn, 1, 14}, {K::Delegate, 1, 9}, {K::Knight, 1, 3}, {K::Jester, 1, 1}, {K::Bishop, 1, 3}, {K::Rook, 1, 4},
    {K::Ninja, 1, 1}, {K::Ghost, 1, 1},    {K::Matador, 1, 1}, {K::Queen, 0, 14}, {K::Genie, 0, 9}, {K::King, 0, 0}};
// The king's pass: no matador, the genies from 1.
constexpr SlotRange kInfinityKingAttackers[] = {
    {K::Pawn, 1, 14}, {K::Delegate, 1, 9}, {K::Knight, 1, 3}, {K::Jester, 1, 1}, {K::Bishop, 1, 3},
    {K::Rook, 1, 4},  {K::Ninja, 1, 1},    {K::Ghost, 1, 1},  {K::Queen, 0, 14}, {K::Genie, 1, 9}, {K::King, 0, 0}};
constexpr SlotRange kClassicAttackers[] = {{K::Pawn, 1, 14}, {K::Knight, 1, 3}, {K::Bishop, 1, 3},
                                           {K::Rook, 1, 4},  {K::Queen, 0, 14}, {K::King, 0, 0}};

struct Pass {
    std::string_view name;
    SlotRange targets;
    std::span<const SlotRange> attackers;
    RescueHandler handler;
    LockedKing lockedKing = LockedKing::Tried;
    bool resetsSpunned = false;
    bool resetsTried = true;  // the kind's tried flags, after the handler's move
};

// The handlers of the jester, the delegates and the pawns (and in Classic the
// knights) are their quiet movers, which act as rescues while `isDanger` is 1.
constexpr Pass kInfinity[] = {
    {.name = "safetyListKing", .targets = {K::King, 0, 0}, .attackers = kInfinityKingAttackers,
     .handler = rescueOf<K::King>, .lockedKing = LockedKing::EndsEveryAttacker, .resetsTried = false},
    {.name = "safetyListGenie", .targets = {K::Genie, 0, 9}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Genie>},
    {.name = "safetyListQueens", .targets = {K::Queen, 0, 14}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Queen>},
    {.name = "safetyListGhost", .targets = {K::Ghost, 1, 1}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Ghost>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListNinja", .targets = {K::Ninja, 1, 1}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Ninja>},
    {.name = "safetyListMatador", .targets = {K::Matador, 1, 1}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Matador>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListRook", .targets = {K::Rook, 1, 4}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Rook>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListBishop", .targets = {K::Bishop, 1, 3}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Bishop>},
    {.name = "safetyListJester", .targets = {K::Jester, 1, 1}, .attackers = kInfinityAttackers,
     .handler = noThreatsJester, .resetsSpunned = true},
    {.name = "safetyListKnight", .targets = {K::Knight, 1, 3}, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Knight>, .resetsSpunned = true},
    {.name = "safetyListDelegate", .targets = {K::Delegate, 1, 9}, .attackers = kInfinityAttackers,
     .handler = goDelegate, .resetsTried = false},
    {.name = "safetyListPawn", .targets = {K::Pawn, 1, 14}, .attackers = kInfinityAttackers,
     .handler = goPawn, .resetsTried = false},
};
constexpr Pass kClassic[] = {
    {.name = "safetyListKing", .targets = {K::King, 0, 0}, .attackers = kClassicAttackers,
     .handler = rescueOf<K::King>, .lockedKing = LockedKing::EndsEveryAttacker, .resetsTried = false},
    {.name = "safetyListQueens", .targets = {K::Queen, 0, 14}, .attackers = kClassicAttackers,
     .handler = rescueOf<K::Queen>},
    {.name = "safetyListRook", .targets = {K::Rook, 1, 4}, .attackers = kClassicAttackers,
     .handler = rescueOf<K::Rook>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListBishop", .targets = {K::Bishop, 1, 3}, .attackers = kClassicAttackers,
     .handler = rescueOf<K::Bishop>},
    {.name = "safetyListKnight", .targets = {K::Knight, 1, 3}, .attackers = kClassicAttackers,
     .handler = noThreatsKnight13, .resetsSpunned = true},
    {.name = "safetyListPawn", .targets = {K::Pawn, 1, 14}, .attackers = kClassicAttackers,
     .handler = goPawn, .resetsTried = false},
};

std::span<const Pass> passes(const Profile& p) {
    if (p.infinity()) return kInfinity;
    return kClassic;
}

// The king's pass walks otherwise: the attacker's number goes to the
// handler, `isDanger` is not cleared per attacker kind, and no lock marks
// are read.
SafetyWalk walkOf(const Pass& p) {
    const bool king = p.targets.kind == K::King;
    return {.attackers = p.attackers,
            .targets = p.targets,
            .skip = king ? nullptr : &ComputerMarks::locked,
            .namesSelected4 = king,
            .clearsDanger = !king,
            .lockedKing = p.lockedKing};
}

}  // namespace

bool rescuePass(Computer& k, Kind kind) {
    Controller& c = k.c;
    const Pass* pass = nullptr;
    for (const Pass& p : passes(c.profile))
        if (p.targets.kind == kind) pass = &p;
    if (!pass || !pass->handler) return false;
    const bool moved = safetyWalk(k, walkOf(*pass), [&](const PieceId&, const PieceId& target) {
        c.isValid = false;
        c.isDanger = true;
        if (kind != K::King) c.selected4 = target.n;
        k.setTurn(Side::Black);
        k.flush();  // the hand-off in the fields, as a handler may read them
        return pass->handler(k, target.n, 0) ? Next::Stop : Next::GoOn;
    });
    if (!moved) return false;
    if (pass->resetsSpunned) resetSpunned(c);
    if (pass->resetsTried) resetTried(c, kind);
    k.flush();
    endMovedTurn(c, true);
    c.alreadyMoved = true;
    return true;
}

std::span<const RescuePassName> rescuePassNames(const Profile& p) {
    static const auto names = [](std::span<const Pass> table) {
        std::vector<RescuePassName> out;
        for (const Pass& pass : table) out.push_back({pass.targets.kind, pass.name});
        return out;
    };
    static const std::vector<RescuePassName> infinity = names(kInfinity), classic = names(kClassic);
    return p.infinity() ? infinity : classic;
}

}  // namespace orb
