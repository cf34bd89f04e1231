/*
 * Walks the white pieces against one black kind at a time and hands each capture found to that
 * kind's rescue handler, until a handler reports a move. Two tables, one per rule set, hold a row
 * for each kind that has a pass; rescuePass picks the row and walkOf turns it into the settings of
 * the exposure walk. Pass and handler talk through the shared move and state fields, set afresh
 * before a handler runs and tidied only after a move.
 */
#include "computer/rescue_passes.h"

#include <optional>

#include "computer/exposure.h"
#include "computer/leapers.h"
#include "computer/orders.h"
#include "computer/pawn_moves.h"
#include "computer/rescue.h"
#include "play/bookkeeping.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;

// The white pieces in the order the passes try them (orders.h).
constexpr auto& kInfinityAttackers = orders::kInfinityRescueAttackers;
constexpr auto& kInfinityKingAttackers = orders::kInfinityKingRescueAttackers;
// Classic uses this one order for all its passes, the king's included.
constexpr auto& kClassicAttackers = orders::kClassicAscending;

// A row has no kind field: the kind of its target slots serves instead, for its name entry and for
// choosing the king's walk.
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
    {.name = "safetyListKing", .targets = kKing, .attackers = kInfinityKingAttackers,
     .handler = rescueOf<K::King>, .lockedKing = LockedKing::EndsEveryAttacker, .resetsTried = false},
    {.name = "safetyListGenie", .targets = kGenieSlots, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Genie>},
    {.name = "safetyListQueens", .targets = kQueens, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Queen>},
    {.name = "safetyListGhost", .targets = kGhost, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Ghost>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListNinja", .targets = kNinja, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Ninja>},
    {.name = "safetyListMatador", .targets = kMatador, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Matador>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListRook", .targets = kRooks, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Rook>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListBishop", .targets = kBishops, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Bishop>},
    {.name = "safetyListJester", .targets = kJester, .attackers = kInfinityAttackers,
     .handler = noThreatsJester, .resetsSpunned = true},
    {.name = "safetyListKnight", .targets = kKnights, .attackers = kInfinityAttackers,
     .handler = rescueOf<K::Knight>, .resetsSpunned = true},
    {.name = "safetyListDelegate", .targets = kDelegates, .attackers = kInfinityAttackers,
     .handler = goDelegate, .resetsTried = false},
    {.name = "safetyListPawn", .targets = kPawns, .attackers = kInfinityAttackers,
     .handler = goPawn, .resetsTried = false},
};
// A kind without a row here, such as the genie or the ghost, gets false from rescuePass. The
// knight has to go to its quiet mover: Classic's rescue definitions hold no knight, so the rescue
// handler would play nothing for it.
constexpr Pass kClassic[] = {
    {.name = "safetyListKing", .targets = kKing, .attackers = kClassicAttackers,
     .handler = rescueOf<K::King>, .lockedKing = LockedKing::EndsEveryAttacker, .resetsTried = false},
    {.name = "safetyListQueens", .targets = kQueens, .attackers = kClassicAttackers,
     .handler = rescueOf<K::Queen>},
    {.name = "safetyListRook", .targets = kRooks, .attackers = kClassicAttackers,
     .handler = rescueOf<K::Rook>, .lockedKing = LockedKing::EndsBeforeIt},
    {.name = "safetyListBishop", .targets = kBishops, .attackers = kClassicAttackers,
     .handler = rescueOf<K::Bishop>},
    {.name = "safetyListKnight", .targets = kKnights, .attackers = kClassicAttackers,
     .handler = noThreatsKnight13, .resetsSpunned = true},
    {.name = "safetyListPawn", .targets = kPawns, .attackers = kClassicAttackers,
     .handler = goPawn, .resetsTried = false},
};

constexpr Kind kindOf(const Pass& p) { return p.targets.kind; }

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

bool rescuePass(TrialMoves& k, Kind kind) {
    const Pass* pass = orders::rowOf<Pass>(k.position.profile, kInfinity, kClassic, kind);
    if (!pass) return false;
    const bool moved = safetyWalk(k, walkOf(*pass), [&](const PieceId&, const PieceId& target) {
        k.move.isValid = false;
        // Set again for each hit, since a handler that finds its piece defended clears it
        // (protectedStep), and the next handler would then no longer start in danger mode.
        k.state.isDanger = true;
        // For the king the attacker's number must stay here: with rook 2 attacking, the handler
        // runs the rook hit list on number 2 alone. The king's own number would aim that list at
        // the wrong piece.
        if (kind != K::King) k.state.selected4 = target.n;
        k.setTurn(Side::Black);
        k.flush();  // the hand-off in the fields, as a handler may read them
        // False also covers a piece found protected: the walk then goes on to the next capture.
        return pass->handler(k, target.n, 0) ? Next::Stop : Next::GoOn;
    });
    // Without a move the tried flags stay as the handlers left them, and the turn is not ended.
    if (!moved) return false;
    if (pass->resetsSpunned) resetSpunned(k.state);
    if (pass->resetsTried) resetTried(k.state, kind);
    k.flush();
    k.endTurn(true);
    k.state.alreadyMoved = true;
    return true;
}

// Both name tables are static and built at compile time, so the span outlives the call; they keep
// the row order above.
std::span<const RescuePassName> rescuePassNames(const Profile& p) {
    static constexpr auto name = [](const Pass& pass) { return RescuePassName{pass.targets.kind, pass.name}; };
    static constexpr auto infinity = orders::column(kInfinity, name);
    static constexpr auto classic = orders::column(kClassic, name);
    return orders::of<RescuePassName>(p, infinity, classic);
}

}  // namespace orb
