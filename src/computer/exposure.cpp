#include "computer/exposure.h"

#include "computer/orders.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;

// The white attacker orders of the exposure tests (orders.h). In Infinity
// all four run from the pawns and delegates to the queens, the genies from
// slot 0 and the king; each has its own order of the knights and the four
// single pieces before the bishops and rooks.
constexpr auto kKingOrder =
    orders::infinityAttackers({kKnights, kJester, kGhost, kNinja, kMatador, kBishops, kRooks}, kGenieSlots);
constexpr auto kGenieOrder =
    orders::infinityAttackers({kJester, kGhost, kNinja, kMatador, kKnights, kBishops, kRooks}, kGenieSlots);
constexpr auto kQueensOrder =
    orders::infinityAttackers({kJester, kNinja, kMatador, kGhost, kKnights, kBishops, kRooks}, kGenieSlots);
constexpr auto kRookOrder =
    orders::infinityAttackers({kJester, kNinja, kGhost, kMatador, kKnights, kBishops, kRooks}, kGenieSlots);
// Classic: all six tests alike.
constexpr auto& kClassicOrder = orders::kClassicAscending;

constexpr auto kProtect = &ComputerMarks::protect;

// One exposure test: the black pieces it tests and its attacker order.
struct ExposureRow {
    SlotRange tested;
    std::span<const SlotRange> attackers;
};

constexpr ExposureRow kInfinity[] = {
    {kKing, kKingOrder},      {kGenies, kGenieOrder},   {kQueens, kQueensOrder},
    {kGhost, kGenieOrder},    {kNinja, kGenieOrder},   {kMatador, kGenieOrder},
    {kRooks, kRookOrder},      {kBishops, kRookOrder},   {kJester, kGenieOrder},
    {kKnights, kGenieOrder},   {kPawns, kRookOrder},    {kDelegates, kRookOrder},
};
constexpr ExposureRow kClassic[] = {
    {kKing, kClassicOrder},  {kQueens, kClassicOrder}, {kRooks, kClassicOrder},
    {kBishops, kClassicOrder}, {kKnights, kClassicOrder}, {kPawns, kClassicOrder},
};

constexpr Kind kindOf(const ExposureRow& r) { return r.tested.kind; }

}  // namespace

std::span<const Kind> exposureKinds(const Profile& p) { return orders::kindColumn<kInfinity, kClassic>(p); }

bool exposed(TrialMoves& k, Kind kind) {
    ComputerState& c = k.state;
    k.move.isValid = false;
    c.isDanger = false;
    const ExposureRow* row = orders::rowOf<ExposureRow>(k.position.profile, kInfinity, kClassic, kind);
    if (!row) return false;
    const bool king = kind == K::King;
    const SafetyWalk walk{.attackers = row->attackers,
                          .targets = row->tested,
                          .skip = king ? nullptr : kProtect,
                          .namesSelected3 = !king};
    return safetyWalk(k, walk, [&](const PieceId&, const PieceId&) {
        k.move.isValid = false;
        c.isDanger = true;
        k.setTurn(Side::Black);
        return Next::Stop;
    });
}

}  // namespace orb
