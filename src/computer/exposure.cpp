#include "computer/exposure.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;

// The white attacker orders of the exposure tests. In Infinity all four begin
// with the pawns and delegates and end with the bishops, rooks, queens,
// genies and the king; between them stand the knights and the four single
// pieces in an order of each list's own.
constexpr SlotRange kKingOrder[] = {
    kPawns, kDelegates, kKnights, kJester, kGhost, kNinja,
    kMatador, kBishops, kRooks, kQueens, kGenieSlots, kKing};
constexpr SlotRange kGenieOrder[] = {
    kPawns, kDelegates, kJester, kGhost, kNinja, kMatador,
    kKnights, kBishops, kRooks, kQueens, kGenieSlots, kKing};
constexpr SlotRange kQueensOrder[] = {
    kPawns, kDelegates, kJester, kNinja, kMatador, kGhost,
    kKnights, kBishops, kRooks, kQueens, kGenieSlots, kKing};
constexpr SlotRange kRookOrder[] = {
    kPawns, kDelegates, kJester, kNinja, kGhost, kMatador,
    kKnights, kBishops, kRooks, kQueens, kGenieSlots, kKing};
// Classic: its kinds from the least valuable up, for all six tests.
constexpr SlotRange kClassicOrder[] = {kPawns, kKnights, kBishops,
                                       kRooks,  kQueens, kKing};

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

std::span<const ExposureRow> rows(const Profile& p) {
    if (p.infinity()) return kInfinity;
    return kClassic;
}

}  // namespace

std::span<const Kind> exposureKinds(const Profile& p) {
    static const auto kinds = [](std::span<const ExposureRow> table) {
        std::vector<Kind> out;
        for (const ExposureRow& r : table) out.push_back(r.tested.kind);
        return out;
    };
    static const std::vector<Kind> infinity = kinds(kInfinity), classic = kinds(kClassic);
    return p.infinity() ? infinity : classic;
}

bool exposed(Computer& k, Kind kind) {
    Controller& c = k.c;
    c.isValid = false;
    c.isDanger = false;
    for (const ExposureRow& row : rows(c.profile)) {
        if (row.tested.kind != kind) continue;
        const bool king = kind == K::King;
        const SafetyWalk walk{.attackers = row.attackers,
                              .targets = row.tested,
                              .skip = king ? nullptr : kProtect,
                              .namesSelected3 = !king};
        return safetyWalk(k, walk, [&](const PieceId&, const PieceId&) {
            c.isValid = false;
            c.isDanger = true;
            k.setTurn(Side::Black);
            return Next::Stop;
        });
    }
    return false;
}

}  // namespace orb
